#include <unistd.h>
#include <sys/wait.h>
