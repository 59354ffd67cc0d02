# Included by CTest after the game's tests are discovered. The sound tests time key presses
# against what reaches the audio output and the exit of the game they start; beside the rest
# of the suite the machine is too busy for them, so they run alone.
cmake_policy(SET CMP0064 NEW)
foreach(test IN ITEMS GameSoundTest.MusicAtTheMenuAnEffectPerKeyAndOffSilences
                      GameSoundTest.WithoutASoundDriverTheGamePlaysSilentlyAfterOneLine)
  if(TEST ${test})
    set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()
