// Content and saved data bind to the game's classes by the reflected names of their properties,
// functions and parameters: each name below must be found on its class (or a class it derives
// from) under exactly that name, never inside a grouping struct.
#include "Game/Components/Inventory.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "KZWParticleComponent.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	// One row of a lookup table: a class and the names that must be found on it.
	struct FNamesOfClass
	{
		// A pointer to the StaticClass function and not its result, so building the table does not
		// touch the class; it is fetched when the row is checked.
		UClass* (*StaticClass)();
		TArray<const TCHAR*> Names;
	};

	// Properties reflected on the class.
	const TArray<FNamesOfClass>& PropertyNames()
	{
		// Built at the first call and shared from then on. The lookup covers the class and its
		// bases but does not look into struct properties, so moving LedgeDropArcAngle into a
		// settings struct, for instance, would make it count as missing. The b of a bool belongs
		// to its reflected name and has to be written here.
		static const TArray<FNamesOfClass> Table = {
			{&APlayerCharacter::StaticClass,
				{
					// Ledge drops
					TEXT("bUpdateLedgesOnlyOnGround"), TEXT("LedgeDropSectionCount"), TEXT("LedgeDropArcAngle"), TEXT("LedgeDropMinDistance"),
					TEXT("LedgeDropMaxDistance"), TEXT("LedgeDropHeightTraceLength"), TEXT("LedgeDrops"),
					// Aim profiles
					TEXT("DefaultAimProfile"), TEXT("OverrideAimProfile"), TEXT("CurrentAimProfile"),
					// Stuck check, hazard hold and scan
					TEXT("DelayStuckRespawn"), TEXT("EnableStuckCheck"), TEXT("ImmobilizedEnemyGameplayEffects"), TEXT("ScanningGameplayEffects"),
					TEXT("bShouldEnvironmentScan"),
					// Weapon slots
					TEXT("DefaultGunUpgradeSlots"), TEXT("DefaultMeleeWeaponUpgradeSlots"), TEXT("bGiveDefaultPrimaryWeaponOnSpawn"),
					// Interaction montages waiting for the owner's move
					TEXT("bDoorUnlockPending"), TEXT("bLootBoxOpenPending"), TEXT("bIsEnemyGrabStartPending"),
					// Sprint, jump and movement input
					TEXT("MoveDoublePressThreshold"), TEXT("bMoveDoublePressActive"), TEXT("bIsSprintingAllowed"), TEXT("JumpStartTime"),
					TEXT("FallDuration"), TEXT("TargetGroundMovementType"), TEXT("bHasGroundMovementInput"), TEXT("MovementCollisionNormal"),
					TEXT("MovementTargetRotation"),
					// Trigger defaults and teleports
					TEXT("DefaultTriggerSettingsLeft"), TEXT("DefaultTriggerSettingsRight"), TEXT("DefaultTriggerSettingsLeftWithAltFire"),
					TEXT("DefaultTriggerSettingsLeftWithoutAltFire"), TEXT("TeleportGameplayEffect"), TEXT("TetherTeleportClass"),
					// Auto-pilot and pings
					TEXT("AIPathFollowingComponent"), TEXT("AITargetCollectible"), TEXT("AIMovementFilter"), TEXT("PingHistory"),
					TEXT("LocationPingActor"), TEXT("PingCooldown"),
					// Downing and revive
					TEXT("DownedGameplayEffects"), TEXT("RevivingAllyGameplayEffects"), TEXT("InvulnerabilityTimeAfterRevive"),
					TEXT("ReviveInteractorClass"), TEXT("ReviveInteractor"), TEXT("ReviveProgress"), TEXT("ReviveProgressRate"),
					TEXT("bIsRevivingCharacter"), TEXT("CharacterToRevive"), TEXT("bIsBeingRevived"), TEXT("BeingRevivedByCharacter"),
					TEXT("DownedState"), TEXT("DownedReviver"), TEXT("bClientHasInitiatedRevive"),
				}},
			{&ACorvainPlayerState::StaticClass, {TEXT("bReadyToPlay")}},
			{&AEnemyBase::StaticClass,
				{TEXT("SplitRecursionDepth"), TEXT("DeathKnockbackForce"), TEXT("JumpAnimationRequest"), TEXT("ReloadAnimationRequest"),
					TEXT("HookShotAnimationRequest"), TEXT("CurrencySpawnerCount"), TEXT("OnTeleportStart"), TEXT("OnTeleportEnd"),
					TEXT("DeathPC"), TEXT("PredatorVisionPC"), TEXT("VegetationDisplacer")}},
			{&AEnemyControllerBase::StaticClass, {TEXT("AimDirRotator")}},
			{&AEnemyManager::StaticClass,
				{TEXT("EnemySoftCappedDamageSources"), TEXT("BossSoftCappedDamageSources"), TEXT("bShouldSoftCapCountUndefinedDamageSources"),
					TEXT("CurrencySpawner")}},
		};
		return Table;
	}

	// Functions reflected on the class, callable by content or the net.
	const TArray<FNamesOfClass>& FunctionNames()
	{
		// The Server and Multicast entries are calls made over the net, where both sides have to
		// know the function by the same name. Inherited functions count as found, like inherited
		// properties.
		static const TArray<FNamesOfClass> Table = {
			{&APlayerCharacter::StaticClass, {TEXT("GetCurrentSuitType"), TEXT("IsDashing"), TEXT("GetCurrentAimProfile"), TEXT("SetAimProfile"), TEXT("IsVaulting"), TEXT("TeleportTo")}},
			{&ACorvainPlayerState::StaticClass, {TEXT("ServerOnCharacterDeath"), TEXT("ServerSetReadyToPlay")}},
			{&ACorvainPlayerController::StaticClass, {TEXT("SwitchToFirstPerson"), TEXT("SwitchToThirdPerson"), TEXT("WaitUntilPossessedPawnOfClass")}},
			{&AEnemyBase::StaticClass,
				{TEXT("GetRequestedRotationForSource"), TEXT("GetSourceRotation"), TEXT("IsInLockdownRoom"), TEXT("MulticastGainLOS"), TEXT("MulticastLostLOS"),
					TEXT("OnGainLOS"), TEXT("OnLostLOS")}},
			{&AEnemyControllerBase::StaticClass, {TEXT("GetAimDirRotator"), TEXT("GetHighestPrioritySensedTarget")}},
			{&AEnemyManager::StaticClass, {TEXT("GetEnemiesInRoomCount")}},
			{&UKZWParticleComponent::StaticClass, {TEXT("ActivateSystem")}},
		};
		return Table;
	}

	// Walks a table and collects the names that Find does not know, so one run reports them all
	// instead of stopping at the first. Find is a template parameter so that the same walk serves
	// properties and functions. An empty result means that nothing is missing.
	template <typename FindType>
	FString Missing(const TArray<FNamesOfClass>& Table, FindType Find)
	{
		FString Text;
		for (const FNamesOfClass& Entry : Table)
		{
			UClass* Class = Entry.StaticClass();
			for (const TCHAR* Name : Entry.Names)
			{
				if (!Find(*Class, FName(Name)))
				{
					// Class names appear without their C++ prefix: a lost LedgeDrops on
					// APlayerCharacter adds "PlayerCharacter.LedgeDrops " with a space to part it
					// from the next.
					Text += FString::Printf(TEXT("%s.%s "), *Class->GetName(), Name);
				}
			}
		}
		return Text;
	}
}

TEST(ReflectedNamesTest, EveryBoundNameIsReflectedOnItsClass)
{
	// Comparing with an empty string, and not just testing for one, makes a failure print the list
	// of missing names.
	EXPECT_EQ(Missing(PropertyNames(), [](UClass& Class, FName Name) { return Class.FindPropertyByName(Name) != nullptr; }), FString())
		<< "properties missing";
	EXPECT_EQ(Missing(FunctionNames(), [](UClass& Class, FName Name) { return Class.FindFunctionByName(Name) != nullptr; }), FString())
		<< "functions missing";
}

// Content makes its assets and request descriptions of these classes by path: each is found under
// its name, on its base, with the settings member its asset copies.
TEST(ReflectedNamesTest, ContentClassesAreFoundByPathOnTheirBase)
{
	struct FCase
	{
		// Written without the U prefix, as object paths leave it out.
		const TCHAR* Class;
		// The direct parent, not just some ancestor.
		const TCHAR* Base;
		// May be declared on the class itself or come from a base, since the lookup follows the
		// parents.
		const TCHAR* Member;
	};
	// DataAsset_BehaviorStrafeToTarget calls its member Settings where the other behavior rows
	// have BehaviorSettings. The names are the ones assets are bound to, so a row must follow its
	// class and not its neighbours.
	const FCase Cases[] = {
		{TEXT("DataAsset_BehaviorFireWeapon"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorTurnAtPlayer"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorSendAnimationRequest"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorFollowPlayer"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorKeepDistanceFromPlayer"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorMoveToQueryResult"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorWander"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_BehaviorStrafeToTarget"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("Settings")},
		{TEXT("DataAsset_BehaviorInactiveHide"), TEXT("DataAsset_EnemyBehaviorBase"), TEXT("BehaviorSettings")},
		{TEXT("DataAsset_EnemySettings_Tank"), TEXT("DataAsset_EnemyBase"), TEXT("HealthSettings")},
		{TEXT("DataAsset_EnemySettings_Chaser"), TEXT("DataAsset_EnemyBase"), TEXT("HealthSettings")},
		{TEXT("AnimRequestDescriptionData_MusicianBoss"), TEXT("AnimRequestDescriptionData_Base"), TEXT("bIsTracked")},
		{TEXT("AnimRequestDescriptionData_ReaperBossCpp"), TEXT("AnimRequestDescriptionData_EnemyAction"), TEXT("RequestType")},
		{TEXT("AnimRequestDescriptionData_ReaperBoss_Dash"), TEXT("AnimRequestDescriptionData_EnemyAction"), TEXT("Index")},
	};
	for (const FCase& Case : Cases)
	{
		// FindObject only finds what is already in memory and loads nothing, so the class must
		// have been registered by now. With no outer given, the full path decides: the wander row
		// looks for /Script/Quillark.DataAsset_BehaviorWander.
		const UClass* Class = FindObject<UClass>(nullptr, *FString::Printf(TEXT("/Script/Quillark.%s"), Case.Class));
		// A missing class or base ends the whole test here, because the checks below use both
		// pointers; the later rows are then not looked at.
		ASSERT_NE(Class, nullptr) << Case.Class;
		const UClass* Base = FindObject<UClass>(nullptr, *FString::Printf(TEXT("/Script/Quillark.%s"), Case.Base));
		ASSERT_NE(Base, nullptr) << Case.Base;
		// Equality with the direct parent also fails when a new class is put between the two,
		// which a check for mere descent would let pass.
		EXPECT_EQ(Class->GetSuperClass(), Base) << Case.Class;
		EXPECT_NE(Class->FindPropertyByName(FName(Case.Member)), nullptr) << Case.Class << "." << Case.Member;
	}
}

// A delegate's signature is a name of its own that content binds to.
TEST(ReflectedNamesTest, DelegatesKeepTheirSignatureNames)
{
	struct FCase
	{
		UClass* (*StaticClass)();
		const TCHAR* Delegate;
		// Unreal forms this name from the delegate type, without its F, and a fixed ending:
		// FGenericBoolSignature becomes GenericBoolSignature__DelegateSignature. Renaming the type
		// therefore renames the signature, even if the property stays as it is.
		const TCHAR* Signature;
	};
	// Properties may share one signature, as OnSprintInput and OnSprintingChanged do. Property and
	// signature are spelled independently, so OnPlayerAbilitesChanged and PlayerAbilitiesChanged
	// are each to be kept letter for letter.
	const FCase Cases[] = {
		{&ACorvainPlayerState::StaticClass, TEXT("OnArtefactCollected"), TEXT("ArtefactCollected__DelegateSignature")},
		{&ACorvainPlayerState::StaticClass, TEXT("OnWeaponUpgradeCollected"), TEXT("WeaponUpgradeCollected__DelegateSignature")},
		{&ACorvainPlayerState::StaticClass, TEXT("OnRoomsPresentableStateChanged"), TEXT("RoomsPresentableStateChanged__DelegateSignature")},
		{&APlayerCharacter::StaticClass, TEXT("OnSprintInput"), TEXT("GenericBoolSignature__DelegateSignature")},
		{&APlayerCharacter::StaticClass, TEXT("OnSprintingChanged"), TEXT("GenericBoolSignature__DelegateSignature")},
		{&APlayerCharacter::StaticClass, TEXT("OnPlayerJumped"), TEXT("PlayerJumpedSignature__DelegateSignature")},
		{&APlayerCharacter::StaticClass, TEXT("OnAimTriggerStateChanged"), TEXT("InputTriggerStateChanged__DelegateSignature")},
		{&APlayerCharacter::StaticClass, TEXT("OnFireTriggerStateChanged"), TEXT("InputTriggerStateChanged__DelegateSignature")},
		{&UInventory::StaticClass, TEXT("OnInventoryCursesFull"), TEXT("InventoryCurseFullSignature__DelegateSignature")},
		{&UProgressManager::StaticClass, TEXT("OnAchievementLogUpdated"), TEXT("AchievementLogUpdated__DelegateSignature")},
		{&UProgressManager::StaticClass, TEXT("OnPlayerAbilitesChanged"), TEXT("PlayerAbilitiesChanged__DelegateSignature")},
	};
	for (const FCase& Case : Cases)
	{
		// CastField passes null through and also gives null for a property of another kind. The
		// check below thus catches a lost name as well as a delegate that is no longer a multicast
		// one.
		const FMulticastDelegateProperty* Delegate = CastField<FMulticastDelegateProperty>(Case.StaticClass()->FindPropertyByName(FName(Case.Delegate)));
		ASSERT_NE(Delegate, nullptr) << Case.Delegate;
		// The signature function is checked apart from the property, as its name is read on the
		// next line.
		ASSERT_NE(Delegate->GetSignatureFunction(), nullptr) << Case.Delegate;
		EXPECT_EQ(Delegate->GetSignatureFunction()->GetName(), FString(Case.Signature)) << Case.Delegate;
	}
}

// A server call keeps the parameter names content and the net see.
TEST(ReflectedNamesTest, CallsKeepTheirParameterNames)
{
	struct FCase
	{
		UClass* (*StaticClass)();
		const TCHAR* Function;
		// All parameters in the order of their declaration, not a selection.
		TArray<const TCHAR*> Parameters;
	};
	const FCase Cases[] = {
		{&ACorvainPlayerState::StaticClass, TEXT("ServerOnCharacterDeath"), {TEXT("DeathLocation")}},
		{&UPingableComponent::StaticClass, TEXT("Ping"), {TEXT("PingGuid"), TEXT("AlternateColor")}},
		{&APlayerCharacter::StaticClass, TEXT("HandleMetaModifierAdded"), {TEXT("OwnerComp"), TEXT("MetaModifierName")}},
	};
	for (const FCase& Case : Cases)
	{
		const UFunction* Function = Case.StaticClass()->FindFunctionByName(Case.Function);
		ASSERT_NE(Function, nullptr) << Case.Function;
		TArray<FString> Found;
		// The iterator visits the function's properties in declared order. A return value is one
		// of them, under the name ReturnValue, so a row for a function that returns something
		// would have to list it too.
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			Found.Add(It->GetName());
		}
		TArray<FString> Expected;
		for (const TCHAR* Parameter : Case.Parameters)
		{
			Expected.Add(Parameter);
		}
		// Comparing whole arrays checks number, order and names in one go: Ping must give PingGuid
		// and then AlternateColor, so a swapped, added or dropped parameter fails as surely as a
		// renamed one.
		EXPECT_EQ(Found, Expected) << Case.Function;
	}
}
