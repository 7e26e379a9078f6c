// An HTTPS server on 127.0.0.1 for network tests: throwaway certificates made with the openssl command line and
// python3's http.server behind TLS, started by the test and stopped (or ending by itself) within bounded time.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/service_fixture.h"

// POSIX leaves the declaration to the program. It is passed on so that python3 runs with the
// test's own environment.
extern char** environ;

namespace platform::testing {

/// Serves, on two ports, the paths "/<route>/country/": "de" answers "DE\n", "name" answers "Germany", "lower"
/// answers "de", "missing" answers status 404, and "silent" never answers. The first port shows a certificate for
/// 127.0.0.1 from `TrustedCa()`; the second one from the same authority for another host name. `UntrustedCa()` is
/// an authority that signed neither.
class LoopbackHttpsServer {
public:
    // The server ends by itself after this long, should a test never stop it.
    static constexpr int kLifetimeSeconds = 120;
    // Spent in steps of 10 ms, so the ports file is looked for up to 1000 times.
    static constexpr int kStartLimitMilliseconds = 10000;

    // A failed start does not throw; it leaves its reason in Failure(), which a test has to check
    // before it uses the endpoints.
    LoopbackHttpsServer() { Start(); }
    ~LoopbackHttpsServer() { Stop(); }
    // The object owns a child process; a copy would signal and wait for the same process a second
    // time.
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    /// Empty when the server runs; otherwise what went wrong.
    const std::string& Failure() const { return _failure; }
    // Leaves out the "/country/" part that the server expects, since the client appends it. The
    // port is 0 until a start has succeeded.
    std::string Endpoint(const std::string& route) const {
        return "https://127.0.0.1:" + std::to_string(_port) + "/" + route;
    }
    std::string MisnamedEndpoint(const std::string& route) const {
        return "https://127.0.0.1:" + std::to_string(_misnamedPort) + "/" + route;
    }
    std::string TrustedCa() const { return _folder.File("ca.pem"); }
    std::string UntrustedCa() const { return _folder.File("other-ca.pem"); }

private:
    // Runs in steps that depend on each other: folder, tools, certificates, script, process,
    // ports. The first one that fails records its reason and ends the start.
    void Start() {
        if (_folder.Path().empty()) {
            _failure = "no temporary folder";
            return;
        }
        if (std::system("command -v openssl >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1") != 0) {
            _failure = "the openssl and python3 commands are needed (scripts/packages.txt installs them)";
            return;
        }
        if (std::system(CertificateScript().c_str()) != 0) {
            _failure = "openssl could not make the test certificates";
            return;
        }
        // The temporary stream is closed at the end of this statement, so the script is completely
        // on disk before python3 opens it.
        std::ofstream(_folder.File("server.py")) << kServerScript;
        std::string script = _folder.File("server.py"), ports = _folder.File("ports");
        std::string folder = _folder.Path(), lifetime = std::to_string(kLifetimeSeconds);
        std::string program = "python3";
        // posix_spawnp takes non-const pointers and a closing null. They point into the named
        // strings above, which must outlive the call. The script sees folder, ports file and
        // lifetime as its arguments 1 to 3.
        char* argv[] = {program.data(), script.data(), folder.data(), ports.data(), lifetime.data(), nullptr};
        if (posix_spawnp(&_pid, "python3", nullptr, nullptr, argv, environ) != 0) {
            // The id is not specified after a failed spawn, so it is reset to keep Stop() from
            // signalling some other process.
            _pid = 0;
            _failure = "python3 could not start";
            return;
        }
        // The script writes the ports under a temporary name and renames the file, so once it can
        // be opened both numbers are there. When the wait runs out, `_pid` stays set and the
        // destructor still ends the process.
        for (int waited = 0; waited < kStartLimitMilliseconds; waited += 10) {
            std::ifstream in(ports);
            if (in >> _port >> _misnamedPort)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _failure = "the test server did not start";
    }

    void Stop() {
        // Guards more than a repeated call: kill() with id 0 would signal the test's whole process
        // group.
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        // Collects the ended child, which would otherwise stay behind as a zombie until the test
        // program exits.
        waitpid(_pid, &status, 0);
        _pid = 0;
    }

    std::string CertificateScript() const {
        std::ostringstream script;
        script << "set -e; cd '" << _folder.Path() << "'\n"
               << "key='-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes'\n"
               << "for ca in ca other-ca; do openssl req -x509 $key -keyout $ca.key -out $ca.pem -days 2 "
                  "-subj \"/CN=Loopback $ca\" -addext basicConstraints=critical,CA:TRUE "
                  "-addext keyUsage=critical,keyCertSign; done\n"
               << "printf 'subjectAltName=IP:127.0.0.1\\nbasicConstraints=CA:FALSE\\n' > server.ext\n"
               << "printf 'subjectAltName=DNS:elsewhere.test\\nbasicConstraints=CA:FALSE\\n' > misnamed.ext\n"
               << "for name in server misnamed; do openssl req $key -keyout $name.key -out $name.csr "
                  "-subj \"/CN=$name\"; openssl x509 -req -in $name.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
                  "-out $name.pem -days 2 -extfile $name.ext; done\n";
        // The parentheses make the redirection cover the whole script and not just its last
        // command.
        return "(" + script.str() + ") >/dev/null 2>&1";
    }

    // Binding to port 0 lets the system pick free ports, so parallel runs do not collide. Each
    // request gets its own thread, so one sleeping on the silent route does not block the others.
    // These are daemon threads: the process ends when the main thread's sleep is over, even with
    // requests open. Both servers are bound before the ports are written, so a client that knows a
    // port can connect.
    static constexpr const char* kServerScript = R"PY(
import http.server, os, ssl, sys, threading, time

folder, ports_file, lifetime = sys.argv[1], sys.argv[2], int(sys.argv[3])
ROUTES = {"de": (200, "DE\n"), "name": (200, "Germany"), "lower": (200, "de"), "missing": (404, "DE")}

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        route = self.path.strip("/").split("/")[0]
        if self.path != "/" + route + "/country/":
            status, body = 404, "no such page"
        elif route == "silent":
            time.sleep(lifetime)
            return
        else:
            status, body = ROUTES.get(route, (404, "no such page"))
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

def serve(name):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(folder, name + ".pem"), os.path.join(folder, name + ".key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]

ports = "%d %d\n" % (serve("server"), serve("misnamed"))
with open(ports_file + ".tmp", "w") as out:
    out.write(ports)
os.rename(ports_file + ".tmp", ports_file)
time.sleep(lifetime)
)PY";

    TempFolder _folder;
    std::string _failure;
    // 0 means that there is no process to stop.
    pid_t _pid = 0;
    int _port = 0;
    int _misnamedPort = 0;
};

}  // namespace platform::testing
