"""An ssh server of the test's own on 127.0.0.1: a throwaway host key and client key in a
temporary folder, its own port and configuration, key logins only, for the user running
the test. Used as a context manager; `login(extra_options)` gives a GNU parallel sshlogin."""
import os
import shutil
import socket
import subprocess
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class LoopbackSshd:
    def __init__(self, folder):
        self.folder = folder
        self.port = free_port()
        self.proc = None

    def __enter__(self):
        sshd = shutil.which("sshd") or "/usr/sbin/sshd"
        if not os.path.exists(sshd):
            raise RuntimeError("sshd is not installed (openssh-server)")
        f = self.folder
        for name in ("host_key", "client_key"):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f",
                            os.path.join(f, name)], check=True)
        shutil.copy(os.path.join(f, "client_key.pub"), os.path.join(f, "authorized_keys"))
        os.chmod(os.path.join(f, "authorized_keys"), 0o600)
        config = os.path.join(f, "sshd_config")
        with open(config, "w") as c:
            c.write("\n".join([
                "Port %d" % self.port,
                "ListenAddress 127.0.0.1",
                "HostKey %s" % os.path.join(f, "host_key"),
                "AuthorizedKeysFile %s" % os.path.join(f, "authorized_keys"),
                "PidFile %s" % os.path.join(f, "sshd.pid"),
                "PasswordAuthentication no",
                "KbdInteractiveAuthentication no",
                "PubkeyAuthentication yes",
                "PermitRootLogin prohibit-password",
                "UsePAM no",
                "StrictModes no",
                "AcceptEnv RIFTROOMS_CONTENT",
                "LogLevel ERROR",
                ""]))
        if os.geteuid() == 0:
            os.makedirs("/run/sshd", mode=0o755, exist_ok=True)  # privilege separation
        self.log = open(os.path.join(f, "sshd.log"), "w")
        self.proc = subprocess.Popen([sshd, "-D", "-e", "-f", config], stderr=self.log)
        deadline = time.time() + 10
        while time.time() < deadline:
            if self.proc.poll() is not None:
                self.log.close()
                with open(os.path.join(f, "sshd.log")) as log:
                    raise RuntimeError("sshd stopped: " + log.read())
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=0.2):
                    return self
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("sshd did not listen on port %d" % self.port)

    def __exit__(self, *exc):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(timeout=10)
            self.log.close()

    def ssh_command(self, extra=()):
        f = self.folder
        return ["ssh", "-p", str(self.port), "-i", os.path.join(f, "client_key"),
                "-o", "IdentitiesOnly=yes", "-o", "BatchMode=yes",
                "-o", "StrictHostKeyChecking=no",
                "-o", "UserKnownHostsFile=%s" % os.path.join(f, "known_hosts"),
                "-o", "LogLevel=ERROR", *extra]

    def login(self, cpus, extra=()):
        return "%d/%s 127.0.0.1" % (cpus, " ".join(self.ssh_command(extra)))
