/*
 * Declares the shared names and texts, grouped in one namespace per area of the game, so that code
 * compares against one definition instead of repeating string literals. CorvainNames.cpp holds the
 * values and includes this header, which ties each definition to its declaration. A new entry
 * needs both: the declaration here and a definition of the same type, name and namespace there. If
 * the definition is missing, code that uses the entry compiles but does not link. Changing a value
 * touches only the source file, so users of the header need no recompiling.
 */
#pragma once

#include "CoreMinimal.h"

// Names that code all over the game compares against, built once at load.

/** Cinematic playback. */
namespace CorvainCinematicsNames
{
	// A const at namespace scope is private to its source file by default. The extern seen here
	// first gives the definition external linkage, and QUILLARK_API exports it so that other
	// modules can link to it.
	extern QUILLARK_API const FName CinematicMode;
}

/** Alternate fire. */
namespace CorvainAltFireNames
{
	// FName equality compares table entries rather than characters, so using these in code that
	// runs every frame costs no string comparison.
	extern QUILLARK_API const FName AltFire;
	extern QUILLARK_API const FName InputProfileTweakableName;
}

/** Weapon pickups and upgrades. */
namespace CorvainWeaponUpgradesNames
{
	extern QUILLARK_API const FName RandomUpgradeIndex;
	extern QUILLARK_API const FName bRandomUpgrade;
}

/** Hook shot. */
namespace CorvainHookShotNames
{
	// The value is not visible to the compiler here, so these names cannot serve as case labels or
	// in other constant expressions; compare them with ==.
	extern QUILLARK_API const FName EndPos;
	extern QUILLARK_API const FName HookShotHook;
}

/** Health and checkpoints. */
namespace CorvainCheckpointsNames
{
	extern QUILLARK_API const FName Checkpoint;
}

/** Lock-on input actions. */
namespace CorvainLockOnNames
{
	// Comparison ignores case, so a name built from lockontoggle equals this one.
	extern QUILLARK_API const FName LockOnToggle;
	extern QUILLARK_API const FName SwitchTargetLeft;
	extern QUILLARK_API const FName SwitchTargetRight;
}

/** Meta-modifier descriptions. */
namespace CorvainMetaModifiersNames
{
	extern QUILLARK_API const FName Description;
}

/** Enemy actors and their components. */
namespace CorvainEnemiesNames
{
	// Being const, the objects cannot be reassigned at run time; code that needs a varying name
	// must copy one into its own FName.
	extern QUILLARK_API const FName DamageFlashColor;
	extern QUILLARK_API const FName DamageFlashPhase;
	extern QUILLARK_API const FName DamageMultiplierManagerComponent;
	extern QUILLARK_API const FName EliteComponent;
	extern QUILLARK_API const FName Enemy_Light;
	extern QUILLARK_API const FName Enemy;
	extern QUILLARK_API const FName KZW_HitReactionMeshEmitter;
	extern QUILLARK_API const FName LockOnTarget;
	extern QUILLARK_API const FName MinimapObject;
	extern QUILLARK_API const FName Ragdoll;
	extern QUILLARK_API const FName Sounds;
	extern QUILLARK_API const FName VegetationDisplacer;
	extern QUILLARK_API const FName WeaponManagerComponent;
}

/** Character components. */
namespace CorvainCharacterComponentsNames
{
	extern QUILLARK_API const FName AnimationMessagingComponent;
	// The short identifiers repeat common words, so qualify them with the namespace; a using
	// directive could make Character or Health ambiguous with other declarations.
	extern QUILLARK_API const FName Character;
	extern QUILLARK_API const FName Health;
	extern QUILLARK_API const FName HitboxManagerComponent;
	extern QUILLARK_API const FName RootMotionMovementComponent;
	extern QUILLARK_API const FName SlowdownComponent;
	extern QUILLARK_API const FName SoftCollisionComponent;
}

/** Level generator and room object data. */
namespace CorvainLevelGenNames
{
	extern QUILLARK_API const FName ActorClass;
}

/** Flags kept in the save game. */
namespace CorvainSaveGameFlagsNames
{
	// Flags already written to a save keep their old text. Changing the text of one of these makes
	// existing saves look as if the flag had never been set, unless the old name is carried over.
	extern QUILLARK_API const FName CurseMastery__BP_ColKey_SanityLoss_C;
	extern QUILLARK_API const FName FirstPlayInSwamp;
	extern QUILLARK_API const FName HouseSequenceComplete;
	extern QUILLARK_API const FName collectible_collected__BP_ColKey_SanityLoss_C;
	extern QUILLARK_API const FName MalignantKeyMigrated;
	extern QUILLARK_API const FName SW_InjuryFixed;
}

/** Melee. */
namespace CorvainMeleeNames
{
	extern QUILLARK_API const FName MeleeHitStop;
}

/** Input actions of menus and photo mode. */
namespace CorvainMenuInputNames
{
	// These are plain names with no link to a key or button; which input triggers an action is
	// decided where the action is bound.
	extern QUILLARK_API const FName MenuBackOut;
	extern QUILLARK_API const FName MenuNavigateTabLeft;
	extern QUILLARK_API const FName MenuNavigateTabRight;
	extern QUILLARK_API const FName PhotoModeNavigateDown;
	extern QUILLARK_API const FName PhotoModeNavigateLeft;
	extern QUILLARK_API const FName PhotoModeNavigateRight;
	extern QUILLARK_API const FName PhotoModeNavigateUp;
	extern QUILLARK_API const FName PhotoModeReset;
	extern QUILLARK_API const FName PhotoModeTakePhoto;
	extern QUILLARK_API const FName PhotoModeToggleAdjustments;
	extern QUILLARK_API const FName PhotoModeToggleGrid;
	extern QUILLARK_API const FName PhotoModeToggleUI;
}

/** Built at load and kept for content and tools; no code compares them. */
namespace CorvainUnusedNames
{
	extern QUILLARK_API const FName AimAssistTarget;
	extern QUILLARK_API const FName GunMesh;
	extern QUILLARK_API const FName RoomGeometry;
	extern QUILLARK_API const FName WallGeometry;
	extern QUILLARK_API const FName Roomreset;
	extern QUILLARK_API const FName EStreamingHeuristic__Everything;
	extern QUILLARK_API const FName AltFireUnlocked;
	extern QUILLARK_API const FName CombatEnabled;
	extern QUILLARK_API const FName FirstPlayAfterTutorial;
	extern QUILLARK_API const FName LockOnEnabled;
	extern QUILLARK_API const FName MistIntroduced;
	extern QUILLARK_API const FName FirstTimeSecondPlay;
	extern QUILLARK_API const FName StartWithWeaponProficiency;
}

/** Biome level name prefixes. */
namespace CorvainBiomeLevelsTexts
{
	// These are character pointers, not FNames: == between two of them compares addresses, so
	// compare the text with FString or FCString functions. The first const protects the characters
	// and the second the pointer, and the second is why extern is needed here too.
	extern QUILLARK_API const TCHAR* const FTestShelterPrefix;
	extern QUILLARK_API const TCHAR* const BootPrefix;
	extern QUILLARK_API const TCHAR* const ShelterPrefix;
}

/** Display settings. */
namespace CorvainDisplaySettingsTexts
{
	// Convert to FString or use a string function to test an identifier against it; the pointer
	// itself says nothing about equal text.
	extern QUILLARK_API const TCHAR* const NoMonitorId;
}

/** Built at load and kept for content and tools; no code compares them. */
namespace CorvainUnusedTexts
{
	extern QUILLARK_API const TCHAR* const FinishedLoadingLoadAllCVar;
	extern QUILLARK_API const TCHAR* const Hack;
	extern QUILLARK_API const TCHAR* const PendingKill;
}
