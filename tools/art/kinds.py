"""Every character: which family builds it and the parameters that make it that kind.
Heights come from the character's primitive model in content/models, so a model stands
as tall as its collider and bars expect."""

import creatures
import humanoid

FAMILIES = {
    "humanoid": (humanoid.build, humanoid.pose),
    "flyer": (creatures.flyer, creatures.flyer_pose),
    "ghost": (creatures.ghost, creatures.ghost_pose),
    "treant": (creatures.treant, creatures.treant_pose),
    "dragon": (creatures.dragon, creatures.dragon_pose),
    "beast": (creatures.beast, creatures.beast_pose),
    "blob": (creatures.blob, creatures.blob_pose),
}

# name in content/models -> (family, parameters)
CHARACTERS = {
    # heroes
    "knight": ("humanoid", dict(cloth="cloth_blue", armor="steel", accent="gold", hat="helm_plume",
                                plume="red", weapon="sword", shield="kite", chest=True, pauldrons=True,
                                arm_armor=True, boots="dark_steel", pants="steel", cape="cloth_red")),
    "darkmage": ("humanoid", dict(legs="robe", cloth="cloth_dark", accent="glow_violet", hat="hood",
                                  hood="cloth_dark", robe_top=True, weapon="orb_staff", orb="glow_violet",
                                  staff_col="bark_dark", hand="skin", cape="cloth_purple")),
    # humanoid monsters
    "monsters/BakuenMahotukai": ("humanoid", dict(legs="robe", cloth="cloth_red", accent="gold", hat="witch",
                                                  hat_col="cloth_red", robe_top=True, weapon="staff", orb="fire")),
    "monsters/CatMagician": ("humanoid", dict(head="cat", skin="fur_orange", cloth="cloth_purple", legs="robe",
                                              hat="witch", hat_col="cloth_purple", accent="gold", weapon="wand",
                                              orb="gold", tail="fur_orange", head_size=0.26, eyes="poison")),
    "monsters/DeathKnightBlock": ("humanoid", dict(head="skull", cloth="dark_steel", armor="dark_steel",
                                                   accent="glow_red", hat="helm_horns", weapon="greatsword",
                                                   chest=True, pauldrons=True, arm_armor=True, wide=1.2,
                                                   boots="dark_steel", pants="dark_steel", cape="cloth_red",
                                                   eyes="glow_red", heavy=1.4)),
    "monsters/GoblinArcher": ("humanoid", dict(head="goblin", skin="skin_green", cloth="cloth_green",
                                               weapon="bow", pants="leather", head_size=0.26, hand="skin_green")),
    "monsters/GolemRock": ("humanoid", dict(head="rock", torso="rock", armor="stone", cloth="stone",
                                            pants="stone_dark", boots="stone_dark", wide=1.35, limb=0.12,
                                            eyes="ember", heavy=1.6, arm_len=1.15)),
    "monsters/OrcHead": ("humanoid", dict(head="orc", skin="skin_orc", cloth="leather", armor="dark_steel",
                                          weapon="axe", shield="round", wide=1.25, limb=0.1, pants="cloth_brown",
                                          hand="skin_orc", pauldrons=True, heavy=1.2)),
    "monsters/ScarecrowBlue": ("humanoid", dict(head="pumpkin", legs="pole", cloth="cloth_blue", hat="straw",
                                                straw_tufts=True, hand="straw", eyes="glow_blue", limb=0.06,
                                                arm_len=0.9)),
    "monsters/WerewolfHead": ("humanoid", dict(head="wolf", skin="fur_grey", cloth="fur_grey", pants="cloth_brown",
                                               hand="fur_grey", claws="white", wide=1.15, tail="fur_grey",
                                               eyes="ember", boots="fur_grey")),
    "monsters/SkeletonAngry": ("humanoid", dict(bony=True, head="skull", weapon="sword", eyes="glow_red",
                                                shield="round", shield_col="wood")),
    "monsters/SkeletonBigHead": ("humanoid", dict(bony=True, head="skull", head_size=0.36, weapon="axe",
                                                  eyes="glow_red")),
    "monsters/SkeletonFireKing": ("humanoid", dict(bony=True, head="skull", hat="flame", weapon="greatsword",
                                                   blade="ember", cape="cloth_red", eyes="fire", accent="gold",
                                                   pauldrons=True, armor="gold")),
    "monsters/SkeletonIceWarrior": ("humanoid", dict(bony=True, head="skull", hat="icehelm", weapon="greatsword",
                                                     blade="ice", shield="kite", shield_col="ice", accent="glow_blue",
                                                     eyes="glow_blue", armor="ice", chest=True)),
    "monsters/SkeletonLithingArcher": ("humanoid", dict(bony=True, head="skull", hat="hood", hood="cloth_teal",
                                                        weapon="bow", bow_col="glow_blue", eyes="glow_blue")),
    "monsters/SkeletonPoisonMage": ("humanoid", dict(bony=True, head="skull", legs="robe", cloth="cloth_green",
                                                     robe_top=True, hat="hood", hood="cloth_green",
                                                     weapon="skull_staff", eyes="poison", accent="poison")),
    # summoned by the poison mage
    "monsters/skel_happy": ("blob", dict(shape="skull", eye="poison", crown=True, grin="poison")),
    "monsters/skel_angry": ("humanoid", dict(bony=True, head="skull", hat="helm_horns", armor="dark_steel",
                                             weapon="axe", eyes="glow_red", pauldrons=True)),
    # flyers
    "monsters/BatThirstyBlock": ("flyer", dict(fur="bat", wing="bat_wing", eye="glow_red", block=True, body=0.5,
                                               span=1.3)),
    "monsters/FatBatUndead": ("flyer", dict(fur="bat_pale", wing="ghost_purple", eye="poison", bones=True,
                                            body=0.55, span=1.1, belly="bone")),
    "monsters/OneEyedBatDark": ("flyer", dict(fur="cloth_dark", wing="bat", one_eye=True, eye="glow_violet",
                                              ears=1.5, span=1.4)),
    # ghosts
    "monsters/FatGhostSoul": ("ghost", dict(col="ghost", w=0.75, arms="big", eye="black", crown=False)),
    "monsters/GhostAcidClaw": ("ghost", dict(col="ghost_green", w=0.5, arms="claws", claw="poison",
                                             eye="poison", drips="poison")),
    "monsters/GhostHead": ("ghost", dict(col="ghost", w=0.7, head_only=True, arms="none", eye="glow_blue")),
    "monsters/GhostPhantomBlock": ("ghost", dict(col="ghost_purple", w=0.55, arms="stub", mask=True,
                                                 chain=True)),
    # treants and plants
    "monsters/DarkTreant": ("treant", dict(bark="bark_dark", leaf="leaf_dark", leaf2="cloth_purple",
                                           eye="glow_violet", thorns=True)),
    "monsters/PlantOneHead": ("treant", dict(plant=True, leaf="leaf", bud="cloth_red")),
    # dragon
    "monsters/DragonHead": ("dragon", dict(scale="scale_red", belly="scale_belly", wing="cloth_orange")),
    # beasts
    "monsters/FatSpiderPosion": ("beast", dict(shape="spider", col="spider", mark="spider_mark", eye="poison")),
    "monsters/GoldenChicken": ("beast", dict(shape="chicken", col="chicken", wing="gold", crown=True)),
    "monsters/TreasureChestMonster": ("beast", dict(shape="chest")),
    # hopping heads
    "monsters/SkeletonHead": ("blob", dict(shape="skull", eye="glow_red")),
    "monsters/ZombieHead": ("blob", dict(shape="zombie")),
    "monsters/MummyHead": ("blob", dict(shape="mummy", eye="glow_blue")),
}

# Models whose primitive file gives no height (new ones): the height to use.
HEIGHTS = {"monsters/skel_happy": 0.97, "monsters/skel_angry": 1.53}
