# Runs a fuzzer for a while on a fresh copy of its seed corpus, so the committed corpus never
# changes. A crash, a sanitizer report, a leak, or an input over the time or memory limits in
# OPTIONS fails the run, and the input is kept in ARTIFACTS.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} ${options} -print_final_stats=1
            -artifact_prefix=${ARTIFACTS}/ ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    get_filename_component(name ${FUZZER} NAME)
    message(FATAL_ERROR "${name} failed (${result}); the input is in ${ARTIFACTS}")
endif()
