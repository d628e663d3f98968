// The cheat manager's commands on the world: enemies, spawning, possession of the aim assist's
// target, room lockdowns, fog, objectives and the time-dilation readouts.
#include "Game/Debug/CorvainCheatManager.h"

#include "Camera/CameraComponent.h"
#include "ClassUtil.h"
#include "CorvainGameplayStatics.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/PlayerFluidManager.h"
#include "Game/Cinematics/CinematicLauncherInterface.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Components/ObjectiveComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Damage/CorvainDamageDescriptor.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeDebug.h"
#include "Game/Debug/CorvainCheatMessages.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/LevelGen/LevelGenLocatorSpawnInfoInterface.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomLocatorActor.h"
#include "Game/Loot/LootManager.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Character.h"
#include "KZWParticleBlueprintLibrary.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectIterator.h"
#include "ZRNRuntimeLandscape.h"
#include "ZrnLightingModule.h"

namespace
{
	// How far along the aim SpawnActor looks for ground, and how high above it spawns.
	constexpr float SpawnTraceLength = 2000.f;
	constexpr float SpawnLift = 100.f;
	// How far in front of the player SpawnLoot drops.
	constexpr float LootDistance = 500.f;

	// The class named Name when it is of the expected kind.
	UClass* FindClassOf(const FString& Name, const UClass* Kind)
	{
		UClass* Class = FClassUtil::GetClassByName(Name, true);
		// Kind itself passes as well as its subclasses. An unknown name and a class of the wrong
		// kind both come back as null, so callers need one check.
		return Class != nullptr && Class->IsChildOf(Kind) ? Class : nullptr;
	}

	// Looks up the objective system of player 0 and turns one that is being destroyed into null,
	// so that callers can test the plain pointer.
	UObjectiveSystemComponent* PlayerObjectives(const UObject* Context)
	{
		UObjectiveSystemComponent* System = UObjectiveSystemComponent::GetPlayerObjectiveSystem(Context, 0);
		return IsValid(System) ? System : nullptr;
	}

	// Null stands for a missing system, an unknown name and an objective already being destroyed
	// alike; the commands that use it then do nothing.
	UObjectiveComponent* FindObjectiveNamed(const UObject* Context, FName Name)
	{
		const UObjectiveSystemComponent* System = PlayerObjectives(Context);
		UObjectiveComponent* Objective = System != nullptr ? System->FindObjective(Name, true) : nullptr;
		return IsValid(Objective) ? Objective : nullptr;
	}

	// The locator's spawn information for the actor and each of its components that take it.
	void HandLocatorInfo(AActor& Actor, ULevelGenRoomLocator* Info)
	{
		// This cast finds interfaces implemented in C++; the actor and its components are asked
		// separately because either may take the information.
		if (ILevelGenLocatorSpawnInfoInterface* Taker = Cast<ILevelGenLocatorSpawnInfoInterface>(&Actor))
		{
			Taker->SetRadudSpawnInfo(0, 0, Info);
		}
		for (UActorComponent* Component : Actor.GetComponents())
		{
			if (ILevelGenLocatorSpawnInfoInterface* Taker = Cast<ILevelGenLocatorSpawnInfoInterface>(Component))
			{
				Taker->SetRadudSpawnInfo(0, 0, Info);
			}
		}
	}
}

// The room the enemy commands aim at: 0 when a single room is played in the editor, otherwise the
// local player's room, or -1 without a progress manager. DamageAllEnemies reads a negative room as
// no limit.
int32 UCorvainCheatManager::GetTargetRoom() const
{
	if (ARoomOverseer::IsSingleRoomPIE(GetPlayerController()))
	{
		return 0;
	}
	const UProgressManager* Progress = UProgressManager::Get(GetPlayerController());
	return Progress != nullptr ? Progress->GetLocalPlayerRoom() : -1;
}

// ---- Enemies.

void UCorvainCheatManager::DamageAllEnemies(float Damage)
{
	// The class default object belongs to no running game, so it is stopped before it asks for a
	// world; the other commands that begin this way do it for the same reason.
	UWorld* World = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetWorld();
	// A NaN or infinite amount is refused here, before it can spread into any enemy's health; zero
	// and negative amounts go through.
	if (World == nullptr || !FMath::IsFinite(Damage))
	{
		return;
	}
	FCorvainDamageDescriptor Descriptor;
	Descriptor.Damage = Damage;
	Descriptor.DamageTypeClass = UCorvainDamageTypeDebug::StaticClass();
	const int32 Room = GetTargetRoom();
	// Targets are gathered before any is hurt, because damage can destroy or spawn actors while
	// the iterator is still walking the world.
	TArray<AEnemyBase*> Targets;
	for (TActorIterator<AEnemyBase> It(World); It; ++It)
	{
		// With Room 3 only enemies whose room index is 3 are taken; with Room -1 the first test
		// holds and every valid enemy is taken, whatever its room.
		if (IsValid(*It) && (Room < 0 || ARoomOverseer::GetActorRoomIndex(*It, -1) == Room))
		{
			Targets.Add(*It);
		}
	}
	for (AEnemyBase* Enemy : Targets)
	{
		// Checked again because the damage done to an earlier enemy may have destroyed this one.
		if (IsValid(Enemy))
		{
			UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(Enemy, Enemy->GetRootComponent(), Descriptor);
		}
	}
}

void UCorvainCheatManager::ToggleEnemyHighlight()
{
	if (AEnemyManager* Enemies = AEnemyManager::TryGet(GetPlayerController()); IsValid(Enemies))
	{
		Enemies->ToggleHighlight();
	}
}

void UCorvainCheatManager::KillAllEnemies(bool bByPlayer)
{
	// Worked out and handed to no kill routine: our builds kill nothing here.
	GetTargetRoom();
}

void UCorvainCheatManager::KillAllEnemiesEverywhere()
{
}

// ---- Spawning and possession.

void UCorvainCheatManager::SpawnActor(const FString& ClassName)
{
	// Nothing happens for a name that is not an actor class, or when there is no world or player
	// character to aim from.
	UClass* Class = FindClassOf(ClassName, AActor::StaticClass());
	UWorld* World = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetWorld();
	APlayerCharacter* Player = GetOuterPlayerCharacter();
	if (Class == nullptr || World == nullptr || Player == nullptr)
	{
		return;
	}
	const FVector Start = Player->GetActorLocation();
	const FVector End = Start + Player->GetAimDirRot().Vector() * SpawnTraceLength;
	FHitResult Hit;
	// A hit on ground at height 50 gives a spot at height 150. With no hit the spot is the end of
	// the trace, 2000 along the aim, and it is lifted by 100 all the same.
	const FVector Spot = (World->LineTraceSingleByChannel(Hit, Start, End, ECC_Visibility) ? Hit.ImpactPoint : End) + FVector::UpVector * SpawnLift;
	const FTransform Transform(FRotator::ZeroRotator, Spot, FVector::OneVector);
	AActor* Spawned = World->SpawnActorDeferred<AActor>(Class, Transform);
	// The world can refuse the spawn, and then there is nothing to finish.
	if (Spawned == nullptr)
	{
		return;
	}
	// A deferred actor is incomplete until this call runs its construction and lets it begin play;
	// it gets the transform it was spawned with.
	Spawned->FinishSpawning(Transform);
	if (Spawned->IsA<AEnemyBase>())
	{
		// The effect is for enemies only and uses the actor's own transform, read after
		// construction, so it appears where the enemy really stands.
		UKZWParticleBlueprintLibrary::SpawnKZWParticlesAtTransform(Spawned, TEXT("Enemies.Spawn.Generic.GenericSpawn"), Spawned->GetActorTransform(), true);
	}
}

void UCorvainCheatManager::SpawnLoot(ECollectibleDropGroup LootGroup, bool bFlyOut)
{
	APlayerCharacter* Player = GetOuterPlayerCharacter();
	// A missing player leaves Loot null too, so the single test below also guards each later use
	// of Player.
	ULootManager* Loot = Player != nullptr ? ULootManager::Get(Player) : nullptr;
	FLootResult Result;
	// DetermineLoot fills Result, which is used only when the call succeeds; a refusal is logged
	// with the drop group's name and nothing is dropped.
	if (Loot == nullptr || !Loot->DetermineLoot(LootGroup, static_cast<ECollectibleSpawnPolicy>(0), Result))
	{
		CorvainCheatMessages::Log(FString::Printf(TEXT("SpawnLoot: drop group %s gives nothing"), *StaticEnum<ECollectibleDropGroup>()->GetNameStringByValue(static_cast<int64>(LootGroup))));
		return;
	}
	// The spot lies 500 along the player's facing, not the aim, at the height of the player's
	// origin; no ground is looked for.
	const FVector Spot = Player->GetActorLocation() + Player->GetActorForwardVector() * LootDistance;
	UCorvainGameplayStatics::SpawnSpecificLoot(Player, Spot, FRotator::ZeroRotator, Result, static_cast<ECollectibleSpawnPolicy>(0), Player, bFlyOut);
	CorvainCheatMessages::Log(FString::Printf(TEXT("SpawnLoot: %s x%d from drop group %s at %s"), *GetNameSafe(Result.ActorClass.Get()), Result.Count,
		*StaticEnum<ECollectibleDropGroup>()->GetNameStringByValue(static_cast<int64>(LootGroup)), *Spot.ToString()));
}

void UCorvainCheatManager::LevelGenRoomLocatorSpawn(FName LocatorType, const FString& SpawnActorClassName)
{
	UClass* Class = FindClassOf(SpawnActorClassName, AActor::StaticClass());
	UWorld* World = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetWorld();
	if (Class == nullptr || World == nullptr)
	{
		return;
	}
	// The locators are listed before the first spawn, so that a spawned actor which is itself a
	// locator is not visited in the same run.
	TArray<ALevelGenRoomLocatorActor*> Locators;
	for (TActorIterator<ALevelGenRoomLocatorActor> It(World); It; ++It)
	{
		// Info is tested before its type is read, and a locator without it is passed over.
		if (IsValid(*It) && It->Info != nullptr && It->Info->LocatorType == LocatorType)
		{
			Locators.Add(*It);
		}
	}
	for (ALevelGenRoomLocatorActor* Locator : Locators)
	{
		const FTransform Transform = Locator->GetActorTransform();
		if (AActor* Spawned = World->SpawnActorDeferred<AActor>(Class, Transform))
		{
			// The information must arrive between the deferred spawn and FinishSpawning, so that
			// construction and BeginPlay can already use it.
			HandLocatorInfo(*Spawned, Locator->Info);
			Spawned->FinishSpawning(Transform);
		}
	}
}

// Moves the player's controller into the character the aim assist has picked and remembers the
// character left behind in UnpossessedPlayerCharacter, which UnpossessAimAssistTarget needs for
// the way back.
void UCorvainCheatManager::PossessAimAssistTarget()
{
	ACorvainPlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : Cast<ACorvainPlayerController>(GetPlayerController());
	const UAimAssistComponent* AimAssist = Controller != nullptr ? Controller->GetAimAssistComponent() : nullptr;
	// Each step of this chain gives null when the one before it did, and a target that is not a
	// character is dropped by the cast, so one validity test covers all of it.
	ACharacter* Target = AimAssist != nullptr ? Cast<ACharacter>(AimAssist->GetAimAssistTarget()) : nullptr;
	if (!IsValid(Target))
	{
		return;
	}
	// A camera is added only where the target has none; a character possessed a second time keeps
	// the one it got the first time.
	if (Target->FindComponentByClass<UCameraComponent>() == nullptr)
	{
		UCameraComponent* Camera = NewObject<UCameraComponent>(Target);
		Camera->AttachToComponent(Target->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
		Camera->RegisterComponent();
		const UCapsuleComponent* Capsule = Target->GetCapsuleComponent();
		const float Height = Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
		// The camera sits 500 behind the root and 100 above the capsule's top: a half height of 88
		// gives a relative height of 188. The pitch of -30 then tilts it down towards the
		// character.
		Camera->SetRelativeLocation(FVector(-500.f, 0.f, Height + 100.f));
		Camera->SetRelativeRotation(FRotator(-30.f, 0.f, 0.f));
	}
	// Filled only when empty, so hopping from one target to the next still leads back to the first
	// character and not to the enemy possessed in between.
	if (UnpossessedPlayerCharacter == nullptr)
	{
		UnpossessedPlayerCharacter = GetOuterPlayerCharacter();
	}
	// With a blend time of 0 the view cuts over at once, and the cubic curve and its exponent play
	// no part.
	Controller->SetViewTargetWithBlend(Target, 0.f, EViewTargetBlendFunction::VTBlend_Cubic, 2.f, false);
	Controller->Possess(Target);
}

void UCorvainCheatManager::UnpossessAimAssistTarget()
{
	APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	// Without a remembered character, or after it has been destroyed, the controller stays in
	// whatever it possesses now.
	if (Controller == nullptr || !IsValid(UnpossessedPlayerCharacter))
	{
		return;
	}
	Controller->SetViewTargetWithBlend(UnpossessedPlayerCharacter);
	Controller->Possess(UnpossessedPlayerCharacter);
	// Cleared last, after both calls have used it; the next PossessAimAssistTarget can then record
	// a character anew.
	UnpossessedPlayerCharacter = nullptr;
}

// ---- Rooms and weather.

void UCorvainCheatManager::SetManualRoomLockdownEnabled(bool bEnabled)
{
	if (UProgressManager* Progress = UProgressManager::Get(GetPlayerController()))
	{
		// The sense is turned round: the progress manager holds requests to disable the lockdown,
		// so enabling withdraws one and disabling adds one.
		if (bEnabled)
		{
			Progress->RemoveManualLockdownDisableRequest();
		}
		else
		{
			Progress->AddManualLockdownDisableRequest();
		}
	}
}

void UCorvainCheatManager::ResetManualRoomLockdown()
{
	if (UProgressManager* Progress = UProgressManager::Get(GetPlayerController()))
	{
		// Drops all the disable requests at once, however many were added, where the command above
		// withdraws one per call.
		Progress->ManualLockdownDisableRequests = 0;
	}
}

void UCorvainCheatManager::SetPlayerRoomLockdown(bool bLockdown)
{
	// The progress manager is looked up only when there is a player character, since the room to
	// lock is the one that player is in.
	UProgressManager* Progress = GetOuterPlayerCharacter() != nullptr ? UProgressManager::Get(GetPlayerController()) : nullptr;
	if (Progress == nullptr)
	{
		return;
	}
	// The room is read anew on each call, so a lockdown is lifted from the room the player stands
	// in at that moment; the cheat manager names itself as the source both times.
	const int32 Room = Progress->GetLocalPlayerRoom();
	if (bLockdown)
	{
		Progress->ActivateRoomLockdown(Room, this);
	}
	else
	{
		Progress->DeactivateRoomLockdown(this, Room);
	}
}

void UCorvainCheatManager::ToggleFog()
{
	UWorld* World = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<APlayerFluidManager> It(World); It; ++It)
	{
		const APawn* Pawn = It->GetLastAttachedTo();
		// Only a fog manager last attached to a locally controlled pawn is switched, which leaves
		// other players' fog alone.
		if (IsValid(Pawn) && Pawn->IsLocallyControlled())
		{
			// The state returned by the toggle picks the message, so the text follows the manager
			// and no second flag is kept here.
			const bool bEnabled = It->ToggleFog();
			CorvainCheatMessages::Show(bEnabled ? TEXT("Cosmic Horror Fog Generator ENABLED") : TEXT("Cosmic Horror Fog Generator DISABLED"), FColor(0, 168, 255), 2.f);
		}
	}
}

// ---- Objectives.

void UCorvainCheatManager::SetRainEnabled(bool bNewEnabled)
{
	const UWorld* World = GetWorld();
	for (TObjectIterator<UEnvironmentControllerComponent> It; It; ++It)
	{
		// The object iterator walks every loaded component, including those of other worlds and
		// class defaults, so each is matched against this world before its rain changes.
		if (World != nullptr && It->GetWorld() == World)
		{
			It->SetRainEnabled(bNewEnabled);
		}
	}
}

void UCorvainCheatManager::RefreshRuntimeLandscape()
{
	if (AZRNRuntimeLandscape* Landscape = AZRNRuntimeLandscape::TryGetInstance(GetWorld()))
	{
		Landscape->RefreshLandscape();
	}
}

void UCorvainCheatManager::ToggleTGGI()
{
	// GetModulePtr finds a module only if it is already loaded and does not load it, so without
	// the lighting module the command does nothing.
	if (FZrnLightingModule* Lighting = FModuleManager::GetModulePtr<FZrnLightingModule>(FZrnLightingModule::ModuleName))
	{
		Lighting->ToggleTGGI();
	}
}

void UCorvainCheatManager::AddObjectiveComponent(const FString& ObjectiveClassName, FName ObjectiveName)
{
	UClass* Class = FindClassOf(ObjectiveClassName, UObjectiveComponent::StaticClass());
	// The player's objective system is asked for only once the class has proved to be an
	// objective.
	if (UObjectiveSystemComponent* System = Class != nullptr ? PlayerObjectives(GetPlayerController()) : nullptr)
	{
		System->AddObjectiveComponent(Class, ObjectiveName);
	}
}

void UCorvainCheatManager::AddChildObjectiveComponent(FName ParentObjectiveName, const FString& ObjectiveClassName, FName ObjectiveName)
{
	UClass* Class = FindClassOf(ObjectiveClassName, UObjectiveComponent::StaticClass());
	// The parent must already exist under its name; otherwise no child is made.
	if (UObjectiveComponent* Parent = Class != nullptr ? FindObjectiveNamed(GetPlayerController(), ParentObjectiveName) : nullptr)
	{
		Parent->AddChildObjectiveComponent(Class, ObjectiveName);
	}
}

void UCorvainCheatManager::ContinueObjectiveByName(FName ObjectiveName)
{
	if (UObjectiveComponent* Objective = FindObjectiveNamed(GetPlayerController(), ObjectiveName))
	{
		Objective->ContinueObjective();
	}
}

void UCorvainCheatManager::DestroyObjectiveByName(FName ObjectiveName)
{
	if (UObjectiveComponent* Objective = FindObjectiveNamed(GetPlayerController(), ObjectiveName))
	{
		Objective->DestroyComponent();
	}
}

// ---- Cinematics.

void UCorvainCheatManager::StartCinematic(const FString& CinematicName)
{
	APlayerController* Controller = HasAnyFlags(RF_ClassDefaultObject) ? nullptr : GetPlayerController();
	// The world is taken from the controller because the launch needs that controller as well; one
	// test then covers both.
	UWorld* World = Controller != nullptr ? Controller->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return;
	}
	// "*" takes the first launcher the iterator meets. Any other text is sought, ignoring case, in
	// the actor's name and its class name, so "intro" finds an actor called "IntroLauncher_2".
	const bool bFirst = CinematicName.Equals(TEXT("*"), ESearchCase::IgnoreCase);
	AActor* Chosen = nullptr;
	for (TActorIterator<AActor> It(World); It && Chosen == nullptr; ++It)
	{
		// The class is asked, not a C++ cast, so launchers that implement the interface in
		// Blueprint count too.
		if (IsValid(*It) && It->GetClass()->ImplementsInterface(UCinematicLauncherInterface::StaticClass())
			&& (bFirst || It->GetName().Contains(CinematicName, ESearchCase::IgnoreCase) || It->GetClass()->GetName().Contains(CinematicName, ESearchCase::IgnoreCase)))
		{
			Chosen = *It;
		}
	}
	if (Chosen == nullptr)
	{
		return;
	}
	// A launcher's parts launch through the launcher they belong to.
	for (AActor* Parent = Chosen->GetAttachParentActor(); Parent != nullptr; Parent = Parent->GetAttachParentActor())
	{
		// The walk goes on to the top of the attachment chain, so the outermost launcher wins: if
		// B hangs on a prop that hangs on A, choosing B launches A.
		if (Parent->GetClass()->ImplementsInterface(UCinematicLauncherInterface::StaticClass()))
		{
			Chosen = Parent;
		}
	}
	// The Execute_ form reaches Blueprint and C++ implementations alike. The pawn may be null when
	// the controller possesses nothing.
	ICinematicLauncherInterface::Execute_LaunchCinematic(Chosen, Controller, Controller->GetPawn(), false);
}

// ---- Time dilation: a readout only; the game's time is the game's.

void UCorvainCheatManager::ShowDebugTimeDilation(float Value) const
{
	// Value decides only whether a message appears: 0.5 still shows 1.000000, while NaN or
	// infinity shows nothing.
	if (!FMath::IsFinite(Value))
	{
		return;
	}
	// The debug setter changes nothing, so its reading stays 1.
	CorvainCheatMessages::Show(FString::Printf(TEXT("TimeDilation set to=%f (Press Ctrl+Numpad+ to reset)"), 1.0f), FColor::Cyan, 2.f);
}

void UCorvainCheatManager::SetTimeDilation(float Value)
{
	ShowDebugTimeDilation(Value);
}

void UCorvainCheatManager::ModifyTimeDilation(float ModValue)
{
	// The change is added to a fixed 1, not to an earlier result, as nothing is stored between
	// calls: 0.5 passes on 1.5 each time.
	ShowDebugTimeDilation(1.f + ModValue);
}

void UCorvainCheatManager::MultiplyTimeDilation(float Multiplier)
{
	ShowDebugTimeDilation(1.f * Multiplier);
}

void UCorvainCheatManager::ResetTimeDilation()
{
	ShowDebugTimeDilation(1.f);
}
