# The automated player wins levels of every mode, so a change to the levels, the forms or their
# enemies that makes one unwinnable shows here: classic with the robot, mech robot mode with
# the mech, custom mode with the dragon, the car and the lion; and five minutes of free mode,
# which has no target, with kills. Each list is the levels that are won and cheap enough for
# CI (a late level can take minutes of CPU); docs/balance.md has every level. Limits are in
# game time.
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
add_autoplay_wins(classic 0 0 "classic" 1 2 3 4 5 6 7 9 10 11 15 17 25 29 33)
add_autoplay_wins(mech 1 0 "mech robot" 1 2 3 4 5 6 9 11 15 17 19 21 23 25 28 33)
add_autoplay_wins(custom_dragon 2 0 "custom \\(dragon\\)" 1 2 3 4 5 6 7 9 11 15 21)
add_autoplay_wins(custom_car 2 1 "custom \\(car\\)" 2 5 17)
add_autoplay_wins(custom_lion 2 2 "custom \\(lion\\)" 3 6)
add_test(NAME autoplay.free_mode COMMAND $<TARGET_FILE:ironshift-autoplay> --mode 3 --limit 300)
set_tests_properties(autoplay.free_mode PROPERTIES LABELS autoplay TIMEOUT 600
                     PASS_REGULAR_EXPRESSION "free mode: [a-z() ]+ after [0-9.]+ s of game time, [0-9]+ points, ([5-9]|[1-9][0-9]+) kills")

# What a level does to a player who only stands at the spawn: the first level leaves at least
# 90 health when its clock runs out; from level 11 on the enemies come and kill before it does
# (checked on the sampled levels where that holds today and runs quickly).
add_test(NAME autoplay.idle.level_01_is_safe COMMAND $<TARGET_FILE:ironshift-autoplay> --level 1 --idle)
set_tests_properties(autoplay.idle.level_01_is_safe PROPERTIES LABELS autoplay TIMEOUT 300
                     PASS_REGULAR_EXPRESSION "classic: lost \\(time ran out\\) after 120.0 s of game time, .* health (9[0-9]|100)\\.")
# Custom mode's idle player takes the form of its level in turn: dragon, car, lion.
foreach(row "classic|0|11 15 25 35 45 50" "mech|1|11 15 25 35 40 45 50" "custom|2|45")
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 mode)
  list(GET row 2 numbers)
  string(REPLACE " " ";" numbers "${numbers}")
  foreach(number ${numbers})
    set(c 0)
    if(name STREQUAL "custom")
      math(EXPR c "(${number} - 1) % 3")
    endif()
    add_test(NAME autoplay.idle.${name}.level_${number}_kills
             COMMAND $<TARGET_FILE:ironshift-autoplay> --mode ${mode} --custom ${c} --level ${number} --idle --limit 800)
    set_tests_properties(autoplay.idle.${name}.level_${number}_kills PROPERTIES LABELS autoplay TIMEOUT 300
                         PASS_REGULAR_EXPRESSION ": lost \\(killed\\) after")
  endforeach()
endforeach()
