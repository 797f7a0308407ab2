// What a folder's file system answers to the calls the save chooses between:
// renameat2 with each flag, link(2), and a rename between two names of one file.
// One line a question, for the measurement's notes; the folder is left as it was.
//
//   sorvanta_sondar <folder>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

int pasta = -1;

std::string resposta(int r) { return r == 0 ? "ok" : std::string(strerrorname_np(errno)); }

void criar(const char* nome, const char* texto) {
  const int fd = ::openat(pasta, nome, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || ::write(fd, texto, strlen(texto)) < 0 || ::close(fd) != 0) {
    fprintf(stderr, "sondar: cannot write %s: %s\n", nome, strerror(errno));
    _exit(1);
  }
}

bool existe(const char* nome) {
  struct stat st{};
  return ::fstatat(pasta, nome, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string identidade(const char* nome) {
  struct stat st{};
  if (::fstatat(pasta, nome, &st, AT_SYMLINK_NOFOLLOW) != 0) return "(" + resposta(-1) + ")";
  return "ino " + std::to_string(st.st_ino) + " nlink " + std::to_string(st.st_nlink);
}

// Names listed by the folder itself, not by the kernel's memory of looked-up names.
bool listado(const char* nome) {
  const int fd = ::openat(pasta, ".", O_RDONLY | O_DIRECTORY);
  DIR* d = fd >= 0 ? ::fdopendir(fd) : nullptr;
  bool achou = false;
  while (dirent* e = d ? ::readdir(d) : nullptr)
    if (strcmp(e->d_name, nome) == 0) achou = true;
  if (d) ::closedir(d);
  return achou;
}

void limpar() {
  for (const char* n : {".sonda-a", ".sonda-b", ".sonda-c", ".sonda-d"}) ::unlinkat(pasta, n, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: sorvanta_sondar <folder>\n");
    return 2;
  }
  pasta = ::open(argv[1], O_RDONLY | O_DIRECTORY);
  if (pasta < 0) {
    fprintf(stderr, "sondar: %s: %s\n", argv[1], strerror(errno));
    return 1;
  }
  limpar();
  criar(".sonda-a", "a");
  criar(".sonda-b", "b");
  printf("renameat2 EXCHANGE onto an existing file: %s\n",
         resposta(::renameat2(pasta, ".sonda-a", pasta, ".sonda-b", RENAME_EXCHANGE)).c_str());
  printf("renameat2 NOREPLACE onto an existing file: %s\n",
         resposta(::renameat2(pasta, ".sonda-a", pasta, ".sonda-b", RENAME_NOREPLACE)).c_str());
  const int r = ::renameat2(pasta, ".sonda-a", pasta, ".sonda-c", RENAME_NOREPLACE);
  printf("renameat2 NOREPLACE onto a missing name: %s\n", resposta(r).c_str());
  if (r == 0) ::renameat(pasta, ".sonda-c", pasta, ".sonda-a");
  const int l = ::linkat(pasta, ".sonda-a", pasta, ".sonda-d", 0);
  printf("link: %s\n", resposta(l).c_str());
  if (l == 0) {
    printf("  first name:  %s\n", identidade(".sonda-a").c_str());
    printf("  second name: %s\n", identidade(".sonda-d").c_str());
    const int fd = ::openat(pasta, ".sonda-d", O_RDONLY);
    struct stat st{};
    if (fd >= 0 && ::fstat(fd, &st) == 0)
      printf("  second name, opened: ino %llu nlink %llu\n", static_cast<unsigned long long>(st.st_ino),
             static_cast<unsigned long long>(st.st_nlink));
    if (fd >= 0) ::close(fd);
    // POSIX lets a rename between two names of one file do nothing and succeed.
    const int rr = ::renameat(pasta, ".sonda-d", pasta, ".sonda-a");
    printf("rename of the second name onto the first: %s; second name looked up afterwards: %s, listed: %s\n",
           resposta(rr).c_str(), existe(".sonda-d") ? "present" : "gone", listado(".sonda-d") ? "yes" : "no");
  }
  limpar();
  return 0;
}
