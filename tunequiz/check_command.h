#ifndef QUARVEL_TUNEQUIZ_CHECK_COMMAND_H_
#define QUARVEL_TUNEQUIZ_CHECK_COMMAND_H_

namespace quarvel::tunequiz {

inline constexpr const char* kCheckOption = "--check";

// `tunequiz --check FILE`: what CheckQuestionFile finds in the file, one line each on
// standard output ("FILE:LINE: what" or "FILE: what"), without opening a display. The
// status is 0 when it finds nothing, 1 when it finds something, 2 for a wrong command line.
int RunCheckCommand(int argc, char** argv);

}  // namespace quarvel::tunequiz

#endif  // QUARVEL_TUNEQUIZ_CHECK_COMMAND_H_
