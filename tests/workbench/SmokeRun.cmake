# Runs the console match program for a few seconds in a private working
# folder (a copy of the book and a LOG folder) and checks its first output.
# The whole program runs for an hour; being stopped by the time limit is the
# expected outcome.
#   -DPROGRAM=<ostrel-workbench> -DBOOK=<resources/JyosekiCSV> -DRUN_ROOT=<folder> -DSECONDS=<limit>
string(RANDOM LENGTH 12 suffix)
set(run "${RUN_ROOT}/smoke-${suffix}")
file(MAKE_DIRECTORY "${run}/LOG")
file(COPY "${BOOK}" DESTINATION "${run}")

execute_process(COMMAND "${PROGRAM}" WORKING_DIRECTORY "${run}" TIMEOUT ${SECONDS}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result)
file(REMOVE_RECURSE "${run}")

if(NOT result MATCHES "timeout")
  message(FATAL_ERROR "ostrel-workbench stopped on its own (${result}):\n${err}\n${out}")
endif()
set(first_board
    " | ０ | １ | ２ | ３ | ４ | ５ | ６ | ７ |\n"
    "------------------------------------------\n")
string(JOIN "" first_board ${first_board})
foreach(expected "Main Executed\n" "${first_board}"
        "3|    |    |    | ○  | ●  |    |    |    |\n"
        "4|    |    |    | ●  | ○  |    |    |    |\n"
        "Considering1...\ngetBoard ReversiAIInput\n")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the output: ${expected}\n--- output ---\n${out}")
  endif()
endforeach()
string(FIND "${out}" "Main Executed\n" main_at)
if(NOT main_at EQUAL 0)
  message(FATAL_ERROR "the output does not begin with Main Executed:\n${out}")
endif()
