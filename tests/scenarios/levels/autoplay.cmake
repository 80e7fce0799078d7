# The automated player wins every level of every mode, so a change to the levels, the forms or
# their enemies that makes one unwinnable shows here: classic with the robot, mech robot mode
# with the mech, and custom mode with the dragon, the car and the lion; and five minutes of free
# mode, which has no target, with kills. A level costs a
# few CPU-seconds (docs/balance.md has each one's). Limits are in game time.
# One win test per level number given after `shown` (the mode's name in the verdict).
function(add_autoplay_wins name mode custom shown)
  foreach(number ${ARGN})
    math(EXPR index "${number} - 1")
    set(tag "${number}")
    if(number LESS 10)
      set(tag "0${number}")
    endif()
    add_test(NAME autoplay.${name}.level_${tag}
             COMMAND $<TARGET_FILE:ironshift-autoplay> --mode ${mode} --custom ${custom} --level ${number} --limit 800)
    set_tests_properties(autoplay.${name}.level_${tag} PROPERTIES LABELS autoplay TIMEOUT 600
                         PASS_REGULAR_EXPRESSION "level ${number} \\(index ${index}\\), ${shown}: won")
  endforeach()
endfunction()
set(every_level "")
foreach(number RANGE 1 50)
  list(APPEND every_level ${number})
endforeach()
add_autoplay_wins(classic 0 0 "classic" ${every_level})
add_autoplay_wins(mech 1 0 "mech robot" ${every_level})
add_autoplay_wins(custom_dragon 2 0 "custom \\(dragon\\)" ${every_level})
add_autoplay_wins(custom_car 2 1 "custom \\(car\\)" ${every_level})
add_autoplay_wins(custom_lion 2 2 "custom \\(lion\\)" ${every_level})
add_test(NAME autoplay.free_mode COMMAND $<TARGET_FILE:ironshift-autoplay> --mode 3 --limit 300)
set_tests_properties(autoplay.free_mode PROPERTIES LABELS autoplay TIMEOUT 600
                     PASS_REGULAR_EXPRESSION "free mode: [a-z() ]+ after [0-9.]+ s of game time, [0-9]+ points, ([5-9]|[1-9][0-9]+) kills")

# What a level does to a player who only stands at the spawn: the first level leaves at least
# 90 health when its clock runs out; from level 11 on the enemies come and kill before it does
# (checked every ten levels or so in each mode).
add_test(NAME autoplay.idle.level_01_is_safe COMMAND $<TARGET_FILE:ironshift-autoplay> --level 1 --idle)
set_tests_properties(autoplay.idle.level_01_is_safe PROPERTIES LABELS autoplay TIMEOUT 300
                     PASS_REGULAR_EXPRESSION "classic: lost \\(time ran out\\) after 120.0 s of game time, .* health (9[0-9]|100)\\.")
foreach(row "classic|0|0|11 15 25 35 45 50" "mech|1|0|11 15 25 35 40 45 50" "custom_dragon|2|0|11 25 35 45"
            "custom_car|2|1|11 20 30 40 50" "custom_lion|2|2|20 30 40 50")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 mode)
  list(GET row 2 custom)
  list(GET row 3 numbers)
  string(REPLACE " " ";" numbers "${numbers}")
  foreach(number ${numbers})
    add_test(NAME autoplay.idle.${name}.level_${number}_kills
             COMMAND $<TARGET_FILE:ironshift-autoplay> --mode ${mode} --custom ${custom} --level ${number} --idle --limit 800)
    set_tests_properties(autoplay.idle.${name}.level_${number}_kills PROPERTIES LABELS autoplay TIMEOUT 300
                         PASS_REGULAR_EXPRESSION ": lost \\(killed\\) after")
  endforeach()
endforeach()
