# Libraries from the system; the setup script installs them.
find_package(PkgConfig REQUIRED)
if(VENDREL_TESTS)
  find_package(GTest REQUIRED)
endif()
find_package(Threads REQUIRED)
if(VENDREL_BENCH)
  find_package(benchmark REQUIRED)
endif()
