# Debian 12 packages and helpers, sourced by the project's scripts.

# To build the program and its tests, the build dependencies that debian/control gives, which
# scripts/setup-debian --build-deps installs; besides, to run it on a desktop.
build_packages=(
    qt6-qpa-plugins
)
# The same build dependencies for a tree without debian/, such as the upstream tarball, where
# scripts/setup-debian --build-deps installs these instead: the test BuildDependsAgree holds them
# to debian/control's.
source_build_packages=(
    build-essential cmake qt6-base-dev
    libgtest-dev fonts-liberation2 desktop-file-utils appstream locales unicode-data # the tests'
)

# Besides, to run the tests that need a display, as the packages' own display tests need them too
# (debian/tests/control, which the test DisplayTestDependsAgree holds to this list).
display_test_packages=(
    xvfb at-spi2-core python3 python3-pyatspi dbus-daemon # read the windows over the accessibility bus
    xdotool xclip x11-xserver-utils # and work them with the mouse, the keyboard and the selection
    weston qt6-wayland x11-utils # and start them as GNOME's Wayland session does, and read their X11 hints
    ibus ibus-hangul libglib2.0-bin # and type Korean into them through an input method
    ibus-anthy # and Japanese
    qt6-translations-l10n # a row's menu in the desktop's language
)
# Besides, to run the other tests and build the benchmarks.
test_packages=(
    "${display_test_packages[@]}"
    libbenchmark-dev
    binutils-mingw-w64-x86-64             # checks that the Windows version information compiles
    clang libclang-rt-14-dev llvm-14 # sanitizer build, fuzzer and readable sanitizer reports
)

# Besides, to build the Debian packages: the source package here, the binary packages in a clean
# chroot of each release.
package_packages=(
    git dpkg-dev
    devscripts blhc # hardening-check, and the build log's check of the hardening flags
    diffoscope-minimal # shows where a rebuild differs
)
chroot_packages=(
    sbuild mmdebstrap uidmap zstd
    debian-archive-keyring # the keys of every supported release
)

# Besides, to build the packages for another architecture (scripts/package --arch arm64): Debian's
# cross-compilers in the build chroot, and qemu through binfmt_misc, which runs the tests of the
# programs built and the packages' own tests in a system of that architecture; and the binutils
# that read its code, for the check of its hardening; and libseccomp's Python module, which hides
# Linux's process file descriptors from the programs that qemu runs (without_pidfds).
declare -A foreign_arch_packages=([arm64]="qemu-user-static binfmt-support arch-test binutils-aarch64-linux-gnu python3-seccomp")
# The CPU that qemu emulates for the architecture's programs, where its own is slow: arm64's signs
# and authenticates return addresses with the architecture's QARMA cipher, in software, at each call
# of a function compiled with branch protection, as every library of Debian 13 and testing is; with
# qemu's own algorithm it still signs and checks each one, some six times faster for the windows.
# debian/rules sets the same for the tests of a cross build, whose environment sbuild clears.
declare -A emulated_cpus=([arm64]="max,pauth-impdef=on")

# Makes this system run programs of Debian architecture $1 through qemu, as binfmt_misc lets it:
# its file system mounted where it is not yet, and qemu's entry for the architecture enabled. qemu
# is opened when the entry is made, so chroots and namespaces run the programs too. Exports QEMU_CPU,
# which qemu reads from the environment of each program it starts, where emulated_cpus has one.
enable_emulation()
{
    local cpu as_root=()
    ((EUID == 0)) || as_root=(sudo)
    cpu=$(dpkg-architecture -a"$1" -qDEB_HOST_GNU_CPU 2>/dev/null)
    [[ -e /proc/sys/fs/binfmt_misc/status ]] ||
        "${as_root[@]}" mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    [[ $(cat "/proc/sys/fs/binfmt_misc/qemu-$cpu" 2>/dev/null) == enabled* ]] ||
        "${as_root[@]}" update-binfmts --enable "qemu-$cpu"
    arch-test "$1" >/dev/null || { echo "this system cannot run $1 programs through qemu" >&2; return 1; }
    [[ -z ${emulated_cpus[$1]:-} ]] || export QEMU_CPU=${emulated_cpus[$1]}
}

# Runs the command $@ as on a Linux without process file descriptors (pidfds), as before Linux 5.4,
# so that Qt's QProcess starts programs under qemu-user: Qt asks the kernel whether it has pidfds
# (waitid on P_PIDFD) and, told yes, starts each program with a clone that returns one, which qemu
# 7.2 refuses, so that the program's xdg-open, like any other, would never start; told no, Qt
# forks as on such a kernel, which qemu runs. A seccomp filter tells every program that the
# command starts, those that qemu runs through it: waitid on a pidfd is invalid and pidfd_open is
# not there. Set as root without the no-new-privileges flag, so that the set-user-ID helpers that
# map a user namespace's IDs still work under it; the command runs as the caller.
without_pidfds()
{
    local filter='
import errno, os, sys, seccomp
rules = seccomp.SyscallFilter(seccomp.ALLOW)
rules.set_attr(seccomp.Attr.CTL_NNP, 0)
rules.add_rule(seccomp.ERRNO(errno.EINVAL), "waitid", seccomp.Arg(0, seccomp.EQ, 3))  # P_PIDFD
rules.add_rule(seccomp.ERRNO(errno.ENOSYS), "pidfd_open")
rules.load()
os.execvp(sys.argv[1], sys.argv[1:])'
    if ((EUID == 0)); then
        /usr/bin/python3 -c "$filter" "$@"
    else
        sudo /usr/bin/python3 -c "$filter" runuser -u "$(id -un)" -- "$@"
    fi
}

# The Debian releases the packages are built for, oldest first: each one's name, and the suffix of
# the version of its binary packages, a rebuild's of the one source (scripts/package). Testing has
# no release number yet: its suffix sorts above every rebuild for Debian 13 (~deb13u1, ~deb13u2...)
# and below the one that Debian 14, which it becomes, will get (~deb14u1), and below the source's
# own version.
debian_releases=(bookworm trixie forky)
declare -A debian_release_names=([bookworm]="Debian 12" [trixie]="Debian 13" [forky]="Debian testing")
declare -A debian_release_suffixes=([bookworm]="~deb12u1" [trixie]="~deb13u1" [forky]="~deb13+forky1")

# Sets `archive_sources` to the apt sources of a system of Debian release $1 (its main archive,
# updates and security archive), from the mirrors this system's apt takes its own release from, so
# that a chroot comes from where the system's packages come, and `archive_options` to mmdebstrap's
# options for them. Where Release files have expired, as a frozen mirror's do, it says so in one
# line and turns apt's validity check off for that system alone; apt still checks the signatures.
# A suite that is missing, or a system whose apt has no Debian archive, is an error.
debian_archive()
{
    local release=$1 codename uri suite until release_file
    local -a expired=()
    archive_sources=()
    archive_options=()
    [[ -n ${debian_release_names[$release]:-} ]] || {
        echo "no such release: $release (${debian_releases[*]})" >&2
        return 1
    }
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    release_file=$(mktemp)
    while read -r uri suite; do
        case $suite in
        "$codename" | "$codename-updates" | "$codename-security") suite=${suite/$codename/$release} ;;
        *) continue ;;
        esac
        if ! /usr/lib/apt/apt-helper download-file "${uri%/}/dists/$suite/InRelease" "$release_file" \
            &>/dev/null; then
            rm -f "$release_file"
            echo "no Debian archive of $suite at $uri" >&2
            return 1
        fi
        until=$(sed -n 's/^Valid-Until: //p' "$release_file" | head -n 1)
        [[ -z $until ]] || (($(date -d "$until" +%s) >= $(date +%s))) || expired+=("$suite")
        archive_sources+=("deb $uri $suite main")
    done < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' | sort -u)
    rm -f "$release_file"
    ((${#archive_sources[@]})) || { echo "this system's apt has no Debian archive" >&2; return 1; }
    if ((${#expired[@]})); then
        echo "$release: the Release files of ${expired[*]} have expired (a frozen mirror); apt's" \
            "check of their dates is off for this system alone" >&2
        archive_options=(--aptopt='Acquire::Check-Valid-Until "false"')
    fi
}

# Besides, to cross-build the Windows programs (and Qt for Windows, from Debian's source package).
windows_packages=(
    g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    dpkg-dev xz-utils ninja-build
    nsis         # the installer
    zip          # the zip, with fixed file modes and no builder's user
    osslsigncode # signs the programs and the installer when a certificate is given
)

# Besides, to build the tests for Windows and run them under Wine.
windows_test_packages=(
    googletest # the source, compiled for Windows
    wine wine64
    unzip openssl # check the release: its files, and signing with a throwaway certificate
    xvfb xdotool  # and the installer worked with the keys
)

# Folders of the MinGW-w64 runtime DLLs (POSIX threads): libstdc++, libgcc_s, libwinpthread.
windows_runtime_dirs()
{
    echo "/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-g++-posix -dumpversion);/usr/x86_64-w64-mingw32/lib"
}

# Takes the build folder $1 for this run: a second run of a script that builds there waits until
# the first one is done, instead of configuring and building the same tree at the same time.
hold_build_folder()
{
    mkdir -p "$1"
    exec {build_folder_lock}>"$1/.lock"
    if ! flock --nonblock "$build_folder_lock"; then
        echo "Waiting for another run that builds in $1" >&2
        flock "$build_folder_lock"
    fi
}

# Copies the files git knows, as they are in the work tree, into the new folder $1. A file that
# cannot be copied stops the script.
copy_known_files()
{
    mkdir "$1"
    git ls-files -z --cached | xargs -0 cp --parents -t "$1"
}

# Sets `builder` to the user that sbuild's and autopkgtest's unshare modes run as, and `as_builder`
# to the command that runs a command as that user: a user with subordinate IDs of its own. Run as
# root, it is a build user of the project's, vantrel-build, made here the first time.
unshare_user()
{
    builder=$(id -un)
    as_builder=()
    if ((EUID == 0)); then
        builder=vantrel-build
        as_builder=(runuser -u "$builder" --)
        if ! id "$builder" &>/dev/null; then
            useradd --system --create-home --home-dir /var/lib/$builder --shell /usr/sbin/nologin \
                --comment "Vantrel Disp package builds" "$builder"
        fi
        if ! grep -qs "^$builder:" /etc/subuid; then
            # 65536 IDs above every range given so far.
            local first
            first=$(cat /etc/subuid /etc/subgid 2>/dev/null |
                awk -F: 'BEGIN { top = 1000000 } $2 + $3 > top { top = $2 + $3 } END { print top }')
            usermod --add-subuids "$first-$((first + 65535))" \
                --add-subgids "$first-$((first + 65535))" "$builder"
        fi
    elif ! grep -qs "^$builder:" /etc/subuid; then
        echo "$(basename "$0"): building in unshare mode needs subordinate user and group IDs for" \
            "$builder: sudo usermod --add-subuids 1000000-1065535 --add-subgids 1000000-1065535 $builder" >&2
        return 1
    fi
}
