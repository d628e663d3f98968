/*
 * Defines the shared names and text constants that CorvainNames.h declares. The quoted text is the
 * value that takes part in comparisons, while the C++ identifier is only a handle and may be
 * spelled differently. The FName objects are constructed by static initialisation when the module
 * loads, in the order written here. Static initialisers in other source files have no fixed order
 * relative to these, so one that reads a name from here may find it not yet built. Code that runs
 * after load can use all of them freely.
 */
#include "CorvainNames.h"

namespace CorvainCinematicsNames
{
	const FName CinematicMode(TEXT("Cinematic_Mode"));
}

namespace CorvainAltFireNames
{
	const FName AltFire(TEXT("AltFire"));
	// The text, not the identifier, is the lookup key, and its parts are joined by double
	// underscores; a single underscore would make a different name.
	const FName InputProfileTweakableName(TEXT("corvain__player__alt_fire_mode__input_profile"));
}

namespace CorvainWeaponUpgradesNames
{
	const FName RandomUpgradeIndex(TEXT("RandomUpgradeIndex"));
	const FName bRandomUpgrade(TEXT("bRandomUpgrade"));
}

namespace CorvainHookShotNames
{
	// Identifier and text differ here: the underscore matters, so EndPos does not equal a name
	// built from the text EndPos.
	const FName EndPos(TEXT("end_pos"));
	const FName HookShotHook(TEXT("HookShotHook"));
}

namespace CorvainCheckpointsNames
{
	const FName Checkpoint(TEXT("Checkpoint"));
}

namespace CorvainLockOnNames
{
	const FName LockOnToggle(TEXT("LockOnToggle"));
	const FName SwitchTargetLeft(TEXT("SwitchTargetLeft"));
	const FName SwitchTargetRight(TEXT("SwitchTargetRight"));
}

namespace CorvainMetaModifiersNames
{
	const FName Description(TEXT("Description"));
}

namespace CorvainEnemiesNames
{
	const FName DamageFlashColor(TEXT("DamageFlashColor"));
	const FName DamageFlashPhase(TEXT("DamageFlashPhase"));
	const FName DamageMultiplierManagerComponent(TEXT("DamageMultiplierManagerComponent"));
	const FName EliteComponent(TEXT("EliteComponent"));
	const FName Enemy_Light(TEXT("Enemy_Light"));
	// Names compare whole, never by prefix: Enemy_Light does not equal Enemy, so code that wants
	// both must test both.
	const FName Enemy(TEXT("Enemy"));
	const FName KZW_HitReactionMeshEmitter(TEXT("KZW_HitReactionMeshEmitter"));
	const FName LockOnTarget(TEXT("LockOnTarget"));
	const FName MinimapObject(TEXT("MinimapObject"));
	const FName Ragdoll(TEXT("Ragdoll"));
	const FName Sounds(TEXT("Sounds"));
	const FName VegetationDisplacer(TEXT("VegetationDisplacer"));
	const FName WeaponManagerComponent(TEXT("WeaponManagerComponent"));
}

namespace CorvainCharacterComponentsNames
{
	const FName AnimationMessagingComponent(TEXT("AnimationMessagingComponent"));
	// The namespace is no part of the value. This equals any other FName built from the text
	// Character, whatever it names there.
	const FName Character(TEXT("Character"));
	const FName Health(TEXT("Health"));
	const FName HitboxManagerComponent(TEXT("HitboxManagerComponent"));
	const FName RootMotionMovementComponent(TEXT("RootMotionMovementComponent"));
	const FName SlowdownComponent(TEXT("SlowdownComponent"));
	const FName SoftCollisionComponent(TEXT("SoftCollisionComponent"));
}

namespace CorvainLevelGenNames
{
	const FName ActorClass(TEXT("ActorClass"));
}

namespace CorvainSaveGameFlagsNames
{
	// The ending _C is how Unreal names the class generated from a Blueprint, so the text is tied
	// to the class name and must change with it.
	const FName CurseMastery__BP_ColKey_SanityLoss_C(TEXT("CurseMastery__BP_ColKey_SanityLoss_C"));
	const FName FirstPlayInSwamp(TEXT("FirstPlayInSwamp"));
	const FName HouseSequenceComplete(TEXT("HouseSequenceComplete"));
	// Shares its class name with CurseMastery__BP_ColKey_SanityLoss_C, but the different prefix
	// makes it a separate flag; setting one says nothing about the other.
	const FName collectible_collected__BP_ColKey_SanityLoss_C(TEXT("collectible_collected__BP_ColKey_SanityLoss_C"));
	const FName MalignantKeyMigrated(TEXT("MalignantKeyMigrated"));
	const FName SW_InjuryFixed(TEXT("SW_InjuryFixed"));
}

namespace CorvainMeleeNames
{
	const FName MeleeHitStop(TEXT("MeleeHitStop"));
}

namespace CorvainMenuInputNames
{
	// A misspelled name here still compiles and simply never compares equal, so a rename has to be
	// made on both sides of the comparison.
	const FName MenuBackOut(TEXT("MenuBackOut"));
	const FName MenuNavigateTabLeft(TEXT("MenuNavigateTabLeft"));
	const FName MenuNavigateTabRight(TEXT("MenuNavigateTabRight"));
	const FName PhotoModeNavigateDown(TEXT("PhotoModeNavigateDown"));
	const FName PhotoModeNavigateLeft(TEXT("PhotoModeNavigateLeft"));
	const FName PhotoModeNavigateRight(TEXT("PhotoModeNavigateRight"));
	const FName PhotoModeNavigateUp(TEXT("PhotoModeNavigateUp"));
	const FName PhotoModeReset(TEXT("PhotoModeReset"));
	const FName PhotoModeTakePhoto(TEXT("PhotoModeTakePhoto"));
	const FName PhotoModeToggleAdjustments(TEXT("PhotoModeToggleAdjustments"));
	const FName PhotoModeToggleGrid(TEXT("PhotoModeToggleGrid"));
	const FName PhotoModeToggleUI(TEXT("PhotoModeToggleUI"));
}

namespace CorvainUnusedNames
{
	const FName AimAssistTarget(TEXT("AimAssistTarget"));
	const FName GunMesh(TEXT("GunMesh"));
	const FName RoomGeometry(TEXT("Room Geometry"));
	const FName WallGeometry(TEXT("Wall Geometry"));
	const FName Roomreset(TEXT("Room reset"));
	const FName EStreamingHeuristic__Everything(TEXT("EStreamingHeuristic::Everything"));
	const FName AltFireUnlocked(TEXT("AltFireUnlocked"));
	const FName CombatEnabled(TEXT("CombatEnabled"));
	const FName FirstPlayAfterTutorial(TEXT("FirstPlayAfterTutorial"));
	const FName LockOnEnabled(TEXT("LockOnEnabled"));
	const FName MistIntroduced(TEXT("MistIntroduced"));
	const FName FirstTimeSecondPlay(TEXT("FirstTimeSecondPlay"));
	const FName StartWithWeaponProficiency(TEXT("StartWithWeaponProficiency"));
}

namespace CorvainBiomeLevelsTexts
{
	// Matches only at the start of a level name. FTEST_Shelter_A begins with this text and not
	// with Shelter_, yet a search anywhere in the name would find Shelter_ in it too, so the two
	// prefixes need a starts-with test.
	const TCHAR* const FTestShelterPrefix = TEXT("FTEST_Shelter_");
	const TCHAR* const BootPrefix = TEXT("Boot");
	const TCHAR* const ShelterPrefix = TEXT("Shelter_");
}

namespace CorvainDisplaySettingsTexts
{
	// Kept as text for a reason of type: FName ignores case, so a name built from NONE would equal
	// NAME_None and could not be told from an unset name.
	const TCHAR* const NoMonitorId = TEXT("NONE");
}

namespace CorvainUnusedTexts
{
	const TCHAR* const FinishedLoadingLoadAllCVar = TEXT("ALevelGenBaseActor::FinishedLoading load all cvar");
	const TCHAR* const Hack = TEXT("This is a hack. Sigh.");
	const TCHAR* const PendingKill = TEXT("PendingKill");
}
