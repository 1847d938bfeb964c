#pragma once
// A small CDDB server (the CDDBP protocol: greeting, hello, query, read,
// quit) on 127.0.0.1 and a free port, for cdrdao's read-cddb. It answers
// every query with its matches: one gives an exact match, several an inexact
// list from which the client picks. It serves until destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace qm::test {

struct CddbMatch {
    std::string category;
    std::string artist;
    std::string album;
    std::vector<std::string> tracks;
};

class CddbServer {
public:
    explicit CddbServer(std::vector<CddbMatch> matches) : matches_(std::move(matches))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~CddbServer()
    {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    // The server entry as the CDDB page takes it.
    std::string Entry() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    void Serve()
    {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                Talk(client);
                ::close(client);
            }
        }
    }

    void Send(int fd, const std::string& line)
    {
        const std::string out = line + "\r\n";
        ssize_t ignored = ::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
        (void)ignored;
    }

    bool ReadLine(int fd, std::string& line)
    {
        line.clear();
        char c;
        for (;;) {
            pollfd p{fd, POLLIN, 0};
            if (stop_ || ::poll(&p, 1, 50) < 0)
                return false;
            if (!(p.revents & (POLLIN | POLLHUP)))
                continue;
            if (::recv(fd, &c, 1, 0) != 1)
                return false;
            if (c == '\n')
                return true;
            if (c != '\r')
                line += c;
        }
    }

    void Talk(int fd)
    {
        Send(fd, "201 quillmoor-test CDDBP server v1.5PL0 ready");
        std::string line;
        while (ReadLine(fd, line)) {
            std::vector<std::string> w;
            for (size_t i = 0; i < line.size();) {
                size_t j = line.find(' ', i);
                if (j == std::string::npos)
                    j = line.size();
                w.push_back(line.substr(i, j - i));
                i = j + 1;
            }
            if (w.size() >= 2 && w[0] == "cddb" && w[1] == "hello") {
                Send(fd, "200 Hello and welcome");
            } else if (w.size() >= 3 && w[0] == "cddb" && w[1] == "query") {
                discId_ = w[2];
                if (matches_.size() == 1) {
                    const CddbMatch& m = matches_[0];
                    Send(fd, "200 " + m.category + " " + discId_ + " " + m.artist + " / " + m.album);
                } else {
                    Send(fd, "211 Found inexact matches, list follows (until terminating `.')");
                    for (const CddbMatch& m : matches_)
                        Send(fd, m.category + " " + discId_ + " " + m.artist + " / " + m.album);
                    Send(fd, ".");
                }
            } else if (w.size() >= 4 && w[0] == "cddb" && w[1] == "read") {
                const CddbMatch* found = nullptr;
                for (const CddbMatch& m : matches_)
                    if (m.category == w[2])
                        found = &m;
                if (!found) {
                    Send(fd, "401 Specified CDDB entry not found.");
                    continue;
                }
                Send(fd, "210 " + w[2] + " " + w[3] + " CD database entry follows (until terminating `.')");
                Send(fd, "# xmcd");
                Send(fd, "DISCID=" + w[3]);
                Send(fd, "DTITLE=" + found->artist + " / " + found->album);
                Send(fd, "DYEAR=2026");
                for (size_t i = 0; i < found->tracks.size(); ++i)
                    Send(fd, "TTITLE" + std::to_string(i) + "=" + found->tracks[i]);
                Send(fd, "EXTD=");
                Send(fd, "PLAYORDER=");
                Send(fd, ".");
            } else if (!w.empty() && w[0] == "proto") {
                Send(fd, "201 OK, CDDB protocol level now: 6");
            } else if (!w.empty() && w[0] == "quit") {
                Send(fd, "230 Closing connection. Goodbye.");
                return;
            } else {
                Send(fd, "500 Unrecognized command.");
            }
        }
    }

    std::vector<CddbMatch> matches_;
    int listener_ = -1;
    int port_ = 0;
    std::string discId_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace qm::test
