// What follows a write: the plan's follow-ups and the steps of the chain
// after cdrdao, told as the window would run them.
#include "jobs/AfterWrite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using Lines = std::vector<std::string>;

// The baseline with two separate drives named by device file. The tests rely on the part before "
// : ", so the writer line yields /dev/sr1 and the reader line /dev/sr0 in the expected commands
// below.
JobSettings Drives()
{
    JobSettings s;
    s.reader = "/dev/sr0 : ACME, Reader 48x, 1.00";
    s.writer = "/dev/sr1 : ACME, Burner 52x, 2.00";
    s.writeTocFile = "/music/disc.toc";
    return s;
}

// Every tool is present here, so a test that needs one missing switches off just that member and
// keeps the rest as they are.
ToolPresence AllTools()
{
    ToolPresence t{true, true, true, true};
    t.verifier = true;
    return t;
}

// The Write tab's box, the Copy tab's, and the Write CD dialog's choice for
// one write; each says what it is compared with, or why it cannot be.
TEST(AfterWritePlan, WhatIsVerifiedAndWhyNot)
{
    JobSettings s = Drives();
    s.verifyWrite = true;
    // Planning runs nothing: the follow-ups travel inside the launch, and the chain tests further
    // down start from the same structure.
    const FollowUps write = Plan(JobKind::WriteImage, s, AllTools()).launch.after;
    EXPECT_TRUE(write.verify);
    EXPECT_EQ(write.cannotVerify, "");
    EXPECT_EQ(write.verifyImage, "/music/disc.toc");
    EXPECT_EQ(write.copies, 1);
    // verifyCopy is still unset at this point, so this check has to stay above the line that sets
    // it. It shows that verifyWrite alone does not reach a copy.
    EXPECT_FALSE(Plan(JobKind::CopyCd, s, AllTools()).launch.after.verify) << "the Copy tab has a box of its own";

    // Extras override the settings for a single plan. verifyWrite is still true in s, yet
    // dialog.verify = false wins, and the copy count and eject come from here too.
    PlanExtras dialog;
    dialog.verify = false;
    dialog.copies = 3;
    dialog.eject = true;
    const FollowUps audio = Plan(JobKind::WriteAudioCd, s, AllTools(), dialog).launch.after;
    EXPECT_FALSE(audio.verify) << "the dialog's choice holds for its write";
    EXPECT_EQ(audio.copies, 3);
    EXPECT_TRUE(audio.ejects);

    s.verifyCopy = true;
    const FollowUps copy = Plan(JobKind::CopyCd, s, AllTools()).launch.after;
    EXPECT_EQ(copy.cannotVerify, "");
    // The image to compare with need not be a file. For a copy it is the reader's device, cut from
    // "/dev/sr0 : ACME, Reader 48x, 1.00".
    EXPECT_EQ(copy.verifyImage, "/dev/sr0") << "a copy is compared with its source disc";

    // These variants are copied from s only now, with verifyWrite and verifyCopy both on. Each one
    // then differs from a setup that can be verified in a single respect, so the reason it gives
    // can come from that difference alone.
    JobSettings oneDrive = s;
    oneDrive.reader = oneDrive.writer;
    JobSettings busAddresses = s;
    busAddresses.writer = "0,2,0: ACME Burner 2.00";
    JobSettings busReader = s;
    busReader.reader = "0,1,0: ACME Reader 1.00";
    ToolPresence noVerifier = AllTools();
    noVerifier.verifier = false;
    const struct {
        JobKind kind;
        JobSettings settings;
        ToolPresence tools;
        std::string why;
    } cannot[] = {
        {JobKind::WriteImage, s, noVerifier, "quillmoor-verify not found!"},
        {JobKind::WriteImage, busAddresses, AllTools(),
         "the verify needs the writer's device file (such as /dev/sr1); this cdrdao names it by a bus address."},
        {JobKind::CopyCd, oneDrive, AllTools(),
         "a copy made in one drive leaves no source disc to compare it with; copy from a second drive to verify."},
        {JobKind::CopyCd, busReader, AllTools(),
         "the verify needs the reader's device file (such as /dev/sr0); this cdrdao names it by a bus address."},
    };
    for (const auto& c : cannot) {
        SCOPED_TRACE(c.why);
        const PlannedJob planned = Plan(c.kind, c.settings, c.tools);
        // An impossible verify must not turn into a refusal of the write. The obstacle is reported
        // in cannotVerify while the plan stays runnable, and ASSERT stops here because the launch
        // of a refused plan would tell nothing.
        ASSERT_FALSE(planned.Refused()) << "the write itself may go ahead: " << planned.refusal;
        EXPECT_EQ(planned.launch.after.cannotVerify, c.why);
    }
    EXPECT_TRUE(write.trayTool);
    EXPECT_FALSE(Plan(JobKind::WriteImage, busAddresses, AllTools()).launch.after.trayTool)
        << "eject without a device file would open another drive";
    EXPECT_FALSE(Plan(JobKind::ReadCd, s, AllTools()).launch.after.verify) << "only writes are followed";
}

// The jobs after the write keep the pane; the verify reads the writer's
// device and waits for a drive still loading the disc.
TEST(AfterWritePlan, TheJobsAfterTheWrite)
{
    JobSettings s = Drives();
    s.verifyWrite = true;
    // A file name that starts with a dash could be read as an option by the verifier. The expected
    // command therefore has "./-disc.toc", which names the same file.
    s.writeTocFile = "-disc.toc";
    const JobLaunch write = Plan(JobKind::WriteImage, s, AllTools()).launch;
    // The later jobs are derived from the write's launch alone, without the settings, so whatever
    // they need has to be in that launch already.
    const JobLaunch verify = VerifyAfter(write);
    EXPECT_EQ(verify.command.Words(),
              (Lines{"quillmoor-verify", "--wait-for-disc", "60", "/dev/sr1", "./-disc.toc"}));
    EXPECT_EQ(verify.kind, JobKind::Verify);
    EXPECT_EQ(verify.name, "Verifying the written disc");
    EXPECT_TRUE(verify.parsers.summary);
    EXPECT_FALSE(verify.parsers.prompts);
    EXPECT_FALSE(verify.writesDisc) << "Stop asks nothing";
    EXPECT_EQ(CloseTrayAfter(write).command.Words(), (Lines{"eject", "-t", "/dev/sr1"}));
    EXPECT_EQ(EjectAfter(write).command.Words(), (Lines{"eject", "/dev/sr1"}));
    // A further copy repeats the command word for word and still counts as writing a disc, unlike
    // the verify, so what depends on writesDisc treats it like the first write.
    const JobLaunch again = WriteAgain(write);
    EXPECT_EQ(again.command.Words(), write.command.Words());
    EXPECT_TRUE(again.writesDisc);
    for (const JobLaunch& l : {verify, CloseTrayAfter(write), EjectAfter(write), again})
        EXPECT_FALSE(l.clearPane) << l.name;
}

// An event of the chain: a job's end (status, and the verify's result) or
// the user's answer.
struct Event {
    // status and result matter for End only; an answer leaves them at their defaults.
    enum { End, Continue, Stop } what;
    int status = 0;
    std::string result;
};
// End() with no arguments is a job that succeeded and reported nothing, which keeps the tables
// below short.
Event End(int status = 0, std::string result = "") { return {Event::End, status, std::move(result)}; }
const Event kContinue{Event::Continue};
const Event kStop{Event::Stop};

// Each step as the window would run it: "eject -t /dev/sr1", "ask: …",
// "note: …", "done".
std::string Told(const AfterWrite::Step& step, Lines& trace)
{
    // Notes go straight into the trace, while the step itself is returned for the caller to
    // append. One event can therefore add several lines, with its notes first.
    for (const std::string& n : step.notes)
        trace.push_back("note: " + n);
    switch (step.kind) {
    case AfterWrite::StepKind::Launch: {
        std::string words;
        for (const std::string& w : step.launch.command.Words())
            words += (words.empty() ? "" : " ") + w;
        return words;
    }
    case AfterWrite::StepKind::Ask: return "ask: " + step.question;
    case AfterWrite::StepKind::Done: return "done";
    }
    // Reached only if kind is none of the three above. No expected trace holds an empty line, so
    // such a step shows up as a mismatch.
    return {};
}

// The chain is taken by reference and keeps its state between events, so the caller can ask it for
// Done() and Result() afterwards.
Lines Trace(AfterWrite& after, const std::vector<Event>& events)
{
    Lines trace;
    for (const Event& e : events) {
        // The second argument says whether the user stopped the job. It is false throughout here;
        // AStoppedJobEndsTheChain covers the other value.
        const AfterWrite::Step step = e.what == Event::End ? after.JobEnded(e.status, false, e.result)
                                                           : after.Answered(e.what == Event::Continue);
        // Told runs before push_back adds its return value, which is what puts a step's notes
        // ahead of the step.
        trace.push_back(Told(step, trace));
    }
    return trace;
}

FollowUps Verified(int copies = 1, bool ejects = false)
{
    FollowUps f;
    f.verify = true;
    f.verifyImage = "/music/disc.toc";
    f.imageFile = f.verifyImage;
    f.trayTool = true;
    f.copies = copies;
    f.ejects = ejects;
    return f;
}

// The follow-ups are set directly and not through Plan, so a case can combine fields freely. The
// drives still come from Drives(), which is where /dev/sr1 in kWrite has its origin.
JobLaunch Write(const FollowUps& f)
{
    JobSettings s = Drives();
    JobLaunch l = LaunchOf(JobKind::WriteAudioCd, s);
    l.after = f;
    return l;
}

// These texts repeat the writer from Drives() and the image from Verified(), so a change to either
// has to be made here as well.
const char kVerify[] = "quillmoor-verify --wait-for-disc 60 /dev/sr1 /music/disc.toc";
const char kWrite[] = "cdrdao write --device /dev/sr1 --driver generic-mmc --buffers 64 /music/disc.toc";
const char kPutBack[] = "ask: Put the written disc back into the writer and press Continue to verify it.";

TEST(AfterWriteChain, StepsAfterTheWrite)
{
    FollowUps none;
    FollowUps noTrayTool = Verified(1, true);
    noTrayTool.trayTool = false;
    // Three copies are requested to show that a simulation drops both the verify and the repeats,
    // each with its own note, and counts no copy as written.
    FollowUps simulated = Verified(3);
    simulated.simulated = true;
    FollowUps cannot = Verified(2);
    cannot.cannotVerify = "quillmoor-verify not found!";
    FollowUps copiesOnly = none;
    copiesOnly.copies = 2;
    copiesOnly.trayTool = true;
    const struct {
        const char* what;
        FollowUps after;
        std::vector<Event> events;
        Lines trace;
        // verified and copies are compared only when the chain has ended. The row without an eject
        // tool stops at the running verify, so its two values are not checked.
        bool verified;
        int copies;
    } cases[] = {
        {"nothing chosen", none, {End()}, {"done"}, false, 1},
        {"a failed write: no verify", Verified(), {End(1)}, {"done"}, false, 0},
        {"the tray closed, then the verify",
         Verified(),
         {End(), End(), End(0, "Verified")},
         {"eject -t /dev/sr1", kVerify, "done"},
         true,
         1},
        {"a tray that cannot close after cdrdao ejected: the user puts the disc back",
         Verified(1, true),
         {End(), End(1), kContinue, End(1, "Verify failed: track 2")},
         {"eject -t /dev/sr1", kPutBack, kVerify, "done"},
         false,
         1},
        {"a tray that cannot close but was not ejected: the disc is still in",
         Verified(),
         {End(), End(1), End(0, "Verified")},
         {"eject -t /dev/sr1", kVerify, "done"},
         true,
         1},
        {"no eject tool, the disc ejected: asked at once", noTrayTool, {End(), kContinue}, {kPutBack, kVerify}, false, 1},
        {"the written disc unreadable: asked again",
         Verified(),
         {End(), End(), End(2, "Verify failed: cannot read /dev/sr1"), kStop},
         {"eject -t /dev/sr1", kVerify,
          "ask: The written disc could not be read. Put it back into the writer and press Continue to verify it again.",
          "note: Not verified: stopped.", "done"},
         false,
         1},
        {"the image unreadable: that is the result",
         Verified(),
         {End(), End(), End(2, "Verify failed: cannot read /music/disc.toc")},
         {"eject -t /dev/sr1", kVerify, "done"},
         false,
         1},
        {"a simulation: nothing follows", simulated, {End()},
         {"note: Not verified: a simulation writes nothing.", "note: A simulation runs once, not for each copy.", "done"},
         false, 0},
        {"cannot verify: said, and the copies go on",
         cannot,
         {End(), End(), kContinue, End()},
         {"note: Not verified: quillmoor-verify not found!", "eject /dev/sr1",
          "ask: Insert a blank disc for copy 2 of 2 and press Continue.", kWrite,
          "note: Not verified: quillmoor-verify not found!", "done"},
         false,
         2},
        {"two copies, each verified; the written one ejected for the blank",
         Verified(2),
         {End(), End(), End(0, "Verified"), End(), kContinue, End(), End(), End(0, "Verified")},
         {"eject -t /dev/sr1", kVerify, "eject /dev/sr1", "ask: Insert a blank disc for copy 2 of 2 and press Continue.",
          kWrite, "eject -t /dev/sr1", kVerify, "done"},
         true,
         2},
        {"copies without a verify, cdrdao ejecting: asked at once",
         [] {
             // With ejects set, no eject job comes between a write and the question. The second
             // write succeeds and Stop answers the question for copy 3, so two copies count as
             // written.
             FollowUps f;
             f.copies = 3;
             f.ejects = true;
             f.trayTool = true;
             return f;
         }(),
         {End(), kContinue, End(), kStop},
         {"ask: Insert a blank disc for copy 2 of 3 and press Continue.", kWrite,
          "ask: Insert a blank disc for copy 3 of 3 and press Continue.", "note: Stopped before copy 3 of 3.", "done"},
         false,
         2},
        {"the second copy fails: the chain ends", copiesOnly,
         {End(), End(), kContinue, End(1)},
         {"eject /dev/sr1", "ask: Insert a blank disc for copy 2 of 2 and press Continue.", kWrite, "done"}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh chain for each row, since the copy count and results of one must not carry into
        // the next.
        AfterWrite after(Write(c.after));
        EXPECT_EQ(Trace(after, c.events), c.trace);
        EXPECT_EQ(after.Done(), c.trace.back() == "done");
        if (!after.Done())
            continue;
        EXPECT_EQ(after.Result().verified, c.verified);
        EXPECT_EQ(after.Result().copiesWritten, c.copies);
    }
}

// A stop of any job of the chain ends it; the write's own status is kept.
TEST(AfterWriteChain, AStoppedJobEndsTheChain)
{
    for (int stopAt = 0; stopAt < 3; ++stopAt) {
        SCOPED_TRACE(stopAt);
        AfterWrite after(Write(Verified()));
        AfterWrite::Step step;
        // Jobs before stopAt end well and the one at stopAt is stopped. With stopAt = 2 the calls
        // are (0, false), (0, false), (143, true): the write, the tray and then the verify.
        for (int i = 0; i <= stopAt; ++i)
            step = after.JobEnded(i == stopAt ? 143 : 0, i == stopAt);
        EXPECT_EQ(step.kind, AfterWrite::StepKind::Done);
        EXPECT_TRUE(after.Result().stopped);
        // Only a stopped write leaves 143 here. When the tray or the verify is stopped, the disc
        // is already written, so the status stays 0 and one copy counts.
        EXPECT_EQ(after.Result().exitStatus, stopAt == 0 ? 143 : 0);
        EXPECT_EQ(after.Result().copiesWritten, stopAt == 0 ? 0 : 1);
    }
}

// What the Audio CD page says once it is all over.
TEST(AfterWriteChain, TheOutcomeInAFewWords)
{
    using O = AfterWrite::Outcome;
    // Each outcome starts as one written copy, and set then changes only what the case is about;
    // it runs last, so it can also put the count back to 0.
    auto with = [](auto set) {
        O o;
        o.copiesWritten = 1;
        set(o);
        return o;
    };
    const struct {
        O outcome;
        const char* text;
    } cases[] = {
        {with([](O&) {}), "Written."},
        {with([](O& o) { o.verifyChosen = o.verified = true; }), "Written and verified."},
        {with([](O& o) {
             // With a single copy the verifier's own words are kept, with the first letter lowered
             // to follow "Written; ".
             o.verifyChosen = true;
             o.verifyFailed = 1;
             o.verifyResult = "Verify failed: tracks 7 and 9";
         }),
         "Written; verify failed: tracks 7 and 9."},
        {with([](O& o) { o.verifyChosen = true; }), "Written; not verified."},
        {with([](O& o) {
             // With several copies the text gives the number that failed and leaves out the
             // tracks.
             o.copiesWritten = 3;
             o.verifyChosen = true;
             o.verifyFailed = 2;
         }),
         "3 copies written; 2 failed the verify."},
        {with([](O& o) {
             // The same exit status reads differently by count: after two good copies it belongs
             // to the next one, while with none written it means the writing itself failed.
             o.copiesWritten = 2;
             o.exitStatus = 1;
         }),
         "2 copies written; the next copy failed (cdrdao exit status 1)."},
        {with([](O& o) { o.stopped = true; }), "Written; then stopped."},
        {with([](O& o) {
             o.copiesWritten = 0;
             o.exitStatus = 1;
         }),
         "Writing failed (cdrdao exit status 1)."},
        {with([](O& o) {
             o.copiesWritten = 0;
             o.stopped = true;
         }),
         "Writing stopped."},
        {with([](O& o) { o.copiesWritten = 0; }), "Simulated; nothing was written."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AfterWrite::Summary(c.outcome), c.text);
}

} // namespace
} // namespace qm
