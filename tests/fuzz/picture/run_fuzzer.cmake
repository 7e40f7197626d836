# Runs the picture fuzzer briefly on a fresh copy of the seed corpus, so the committed corpus never
# changes. Any single allocation above 256 MiB, more than 1 GiB in use, a leak, a sanitizer report
# or an input slower than 10 seconds fails the run.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK})
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -max_len=8192 -malloc_limit_mb=256
            -rss_limit_mb=1024 -timeout=10 -print_final_stats=1 -artifact_prefix=${ARTIFACTS}/
            ${WORK}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "picture_fuzzer failed (${result}); the input is in ${ARTIFACTS}")
endif()
