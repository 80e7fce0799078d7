# The automated player plays every level of every mode and wins it, so a change to the levels,
# the forms or their enemies that makes one unwinnable shows here: classic with the robot, mech
# robot mode with the mech, custom mode with the dragon on every level and with the car and the
# lion on the early levels their brains win; and five minutes of free mode, which has no
# target, with kills. Limits are in game time; docs/balance.md has what each level takes.
set(car_levels 2 5 8 11 14 17 20 31 50)
set(lion_levels 3 6 12 15 18)
function(add_autoplay_win name mode custom number shown)
  math(EXPR index "${number} - 1")
  string(LENGTH "${number}" digits)
  set(tag "${number}")
  if(digits EQUAL 1)
    set(tag "0${number}")
  endif()
  add_test(NAME autoplay.${name}.level_${tag}
           COMMAND $<TARGET_FILE:ironshift-autoplay> --mode ${mode} --custom ${custom} --level ${number} --limit 800)
  set_tests_properties(autoplay.${name}.level_${tag} PROPERTIES LABELS autoplay TIMEOUT 600
                       PASS_REGULAR_EXPRESSION "level ${number} \\(index ${index}\\), ${shown}: won")
endfunction()
foreach(number RANGE 1 50)
  add_autoplay_win(classic 0 0 ${number} "classic")
  add_autoplay_win(mech 1 0 ${number} "mech robot")
  add_autoplay_win(custom_dragon 2 0 ${number} "custom \\(dragon\\)")
endforeach()
foreach(number ${car_levels})
  add_autoplay_win(custom_car 2 1 ${number} "custom \\(car\\)")
endforeach()
foreach(number ${lion_levels})
  add_autoplay_win(custom_lion 2 2 ${number} "custom \\(lion\\)")
endforeach()
add_test(NAME autoplay.free_mode COMMAND $<TARGET_FILE:ironshift-autoplay> --mode 3 --limit 300)
set_tests_properties(autoplay.free_mode PROPERTIES LABELS autoplay TIMEOUT 600
                     PASS_REGULAR_EXPRESSION "free mode: [a-z() ]+ after [0-9.]+ s of game time, [0-9]+ points, ([5-9]|[1-9][0-9]+) kills")

# What a level does to a player who only stands at the spawn: the first level leaves at least
# 90 health when its clock runs out; from level 11 on the enemies come and kill before it does.
add_test(NAME autoplay.idle.level_01_is_safe COMMAND $<TARGET_FILE:ironshift-autoplay> --level 1 --idle)
set_tests_properties(autoplay.idle.level_01_is_safe PROPERTIES LABELS autoplay TIMEOUT 300
                     PASS_REGULAR_EXPRESSION "classic: lost \\(time ran out\\) after 120.0 s of game time, .* health (9[0-9]|100)\\.")
foreach(number 11 15 20 25 30 35 40 45 50)
  math(EXPR custom "(${number} - 1) % 3")
  foreach(row "classic|0|0" "mech|1|0" "custom|2|${custom}")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 mode)
    list(GET row 2 c)
    add_test(NAME autoplay.idle.${name}.level_${number}_kills
             COMMAND $<TARGET_FILE:ironshift-autoplay> --mode ${mode} --custom ${c} --level ${number} --idle --limit 800)
    set_tests_properties(autoplay.idle.${name}.level_${number}_kills PROPERTIES LABELS autoplay TIMEOUT 300
                         PASS_REGULAR_EXPRESSION ": lost \\(killed\\) after")
  endforeach()
endforeach()
