# The core: everything but the platform layer and main. It includes no
# terminal, POSIX or SDL header. The game's project builds it, and so does
# the tools' project on its own (tools/CMakeLists.txt) for a cross build.
cmake_path(SET core_dir NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../src)
file(GLOB CORE_SOURCES CONFIGURE_DEPENDS
     ${core_dir}/console/*.cpp ${core_dir}/sound/*.cpp ${core_dir}/world/*.cpp ${core_dir}/game/*.cpp
     ${core_dir}/pacing/*.cpp ${core_dir}/endings/*.cpp ${core_dir}/rooms/*.cpp ${core_dir}/actions/*.cpp
     ${core_dir}/interpreter/*.cpp ${core_dir}/shell/*.cpp)
add_library(pewscramble_core STATIC ${CORE_SOURCES})
target_include_directories(pewscramble_core PUBLIC ${core_dir})
