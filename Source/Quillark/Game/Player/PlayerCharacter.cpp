#include "Game/Player/PlayerCharacter.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "AkComponent.h"
#include "ActorControllerComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DeathSystemComponent.h"
#include "Game/Components/ExtraLifeComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/SuckerComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Components/POIProximitySensorComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/Components/PlayerSoftCollisionComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Components/PlayerFellOutOfWorldComponent.h"
#include "Game/Components/PlayerReviveComponent.h"
#include "Game/Components/RuntimePlayerRoomKillZ.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/Components/SimpleAttributeComponent.h"
#include "Game/Damage/CorvainDamageEnums.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacterNames.h"
#include "Game/Player/PlayerTweakables.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "Perception/AIPerceptionStimuliSourceComponent.h"
#include "TimeDilationComponent.h"
#include "UI/Map/MinimapObject.h"
#include "ZRNMPDefs.h"

namespace
{
	const FName SoftCollisionSubobjectName(TEXT("SoftCollisionComponent"));
	// The player's sounds reflect off the walls near it through this bus.
	const TCHAR* const PlayerEarlyReflectionsBus = TEXT("REFLECTIONS");
	// Net update preset of the player characters in the in-house table.
	constexpr int32 PlayerNetUpdatePreset = 2;
}

APlayerCharacter::APlayerCharacter()
	: APlayerCharacter(FObjectInitializer::Get())
{
}

APlayerCharacter::APlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UPlayerSoftCollisionComponent>(SoftCollisionSubobjectName))
{
	StuckCountdown = DelayStuckRespawn;
	ApplySettings();
	CreateComponents();
	Tags.Add(PlayerCharacterNames::PersistentTag);
	Tags.Add(PlayerCharacterNames::PlayerTag);
	PrimaryActorTick.bCanEverTick = true;
	NetUpdateFrequency = ZRNMPDefs_GetNetUpdateFrequency(PlayerNetUpdatePreset);
	MinNetUpdateFrequency = ZRNMPDefs_GetMinNetUpdateFrequency(PlayerNetUpdatePreset);
}

void APlayerCharacter::ApplySettings()
{
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		// Nothing stands on a player: its top is never a floor.
		Capsule->SetGenerateOverlapEvents(true);
		Capsule->SetWalkableSlopeOverride(FWalkableSlopeOverride(WalkableSlope_Unwalkable, 0.f));
	}
	// The player's soft shape is its capsule: enemies' wider shapes reach it, while two players,
	// whose capsules block each other, never push (each peer moves its own player by prediction).
	SoftCollisionMargin = 0.f;
	HealthComponent->bIntegerHealth = true;
	HealthComponent->bQueueHitReactions = true;
	HealthComponent->MinimumMaxHealth = 1.f;
	HealthComponent->AcceptedDamageTarget = static_cast<uint8>(EDamageTarget::Player);
	bUseControllerRotationYaw = false;
	SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
}

void APlayerCharacter::CreateComponents()
{
	USceneComponent* Root = GetRootComponent();
	LockOnComponent = CreateDefaultSubobject<ULockOnComponent>(TEXT("LockOnComponent"));
	// The gun's alternate fire; inert until the gun reports a trait.
	CreateDefaultSubobject<UAltFireComponent>(TEXT("AltFire"));
	Inventory = CreateDefaultSubobject<UInventory>(TEXT("Inventory"));
	DashAbilityComponent = CreateDefaultSubobject<UDashAbilityComponent>(TEXT("DashAbilityComponent"));
	DashAbilityComponent->SetupAttachment(Root);
	HookShotAbilityComponent = CreateDefaultSubobject<UHookShotAbilityComponent>(TEXT("HookShotAbilityComponent"));
	AIPerceptionStimuliSource = CreateDefaultSubobject<UAIPerceptionStimuliSourceComponent>(TEXT("AIPerceptionStimuliSource"));
	MinimapObject = CreateDefaultSubobject<UMinimapObject>(TEXT("MinimapObject"));
	MinimapObject->SetupAttachment(Root);
	MinimapObject->ObjectType = EMinimapObjectType::Player;
	MinimapObject->MaxTrailCount = 50;
	PlayerSanity = CreateDefaultSubobject<UPlayerSanityComponent>(TEXT("PlayerSanityComponent"));
	ProficiencyComponent = CreateDefaultSubobject<UProficiencyComponent>(TEXT("ProficiencyComponent"));
	AbilitySystemComponent = CreateDefaultSubobject<UPlayerAbilitySystemComponent>(TEXT("AbilitySystem"));
	DamageTargetListenerComponent = CreateDefaultSubobject<UDamageTargetListenerComponent>(TEXT("DamageTargetListener"));
	AdrenalineComponent = CreateDefaultSubobject<UAdrenalineComponent>(TEXT("Adrenaline"));

	Sounds = CreateDefaultSubobject<UAkComponent>(TEXT("Sounds"));
	Sounds->SetupAttachment(Root);
	Sounds->EarlyReflectionAuxBusName = PlayerEarlyReflectionsBus;
	// The player's early reflections stand in for the room's reverb.
	Sounds->bUseReverbVolumes = false;
	TimeDilationComponent = CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilationComponent"));
	TimeDilationComponent->AddTimeDilationName(PlayerCharacterNames::PlayerTimeDilation);
	TimeDilationComponent->AddTimeDilationName(PlayerCharacterNames::MetaModifier);
	ActorControllerComponent = CreateDefaultSubobject<UActorControllerComponent>(TEXT("ActorController"));
	SafeLocationComponent = CreateDefaultSubobject<USafeLocationComponent>(TEXT("SafeLocation"));
	// The room kill plane, with the player's own defaults: it works in every biome of a run.
	URuntimePlayerRoomKillZ* KillPlane = CreateDefaultSubobject<URuntimePlayerRoomKillZ>(TEXT("RuntimePlayerRoomKillZ"));
	// Every biome bit but NoBiome's (bit 0): AlienForest (1) to TimelessTower_Open (14).
	KillPlane->ActiveInBiomes = 0x7FFE;
	CreateDefaultSubobject<UPlayerFellOutOfWorldComponent>(TEXT("FellOutOfWorld"));
	CreateDefaultSubobject<UPlayerReviveComponent>(TEXT("Revive"));
	MaxHealthUpgrade = CreateDefaultSubobject<USimpleAttributeComponent>(TEXT("MaxHealthUpgrade"));
	AIPathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(TEXT("AIPathFollowingComponent"));
	AIPathFollowingComponent->OnRequestFinished.AddWeakLambda(this, [Self = this](FAIRequestID RequestID, const FPathFollowingResult& Result) {
		Self->OnAIMoveFinished(RequestID, Result);
	});
	// A finished auto-pilot move stops the character where it arrived.
	AIPathFollowingComponent->bStopMovementOnFinish = true;
	// Path moves arrive as input (the movement hands them to AddAIPathMoveInput), so that they
	// travel to the host as the player's own moves do: a requested velocity would stay on a client.
	if (UCharacterMovementComponent* Movement = GetCharacterMovement())
	{
		Movement->bUseAccelerationForPaths = true;
	}
	ExtraLifeComponent = CreateDefaultSubobject<UExtraLifeComponent>(TEXT("ExtraLife"));
	CreateDefaultSubobject<UDeathSystemComponent>(TEXT("DeathSystem"));
	CreateDefaultSubobject<UObjectiveSystemComponent>(TEXT("ObjectiveSystem"));
	CreateDefaultSubobject<UPOIProximitySensorComponent>(TEXT("POIProximitySensor"));
	CreateDefaultSubobject<UMultiplayerRankComponent>(TEXT("MultiplayerRank"));
	CreateDefaultSubobject<UMultiplayerRewardsComponent>(TEXT("MultiplayerRewards"));
	TeleportStreamFocus = CreateDefaultSubobject<ULevelGenStreamingFocus>(TEXT("TeleportStreamFocus"));
	bCinematicMode = false;
	bShouldEnvironmentScan = true;

	PersistentDataComponent = CreateDefaultSubobject<UCorvainPersistentDataComponent>(TEXT("PersistentData"));
	LootSpawner = CreateDefaultSubobject<ULootSpawnerComponent>(TEXT("LootSpawner"));
	Sucker = CreateDefaultSubobject<USuckerComponent>(TEXT("Sucker"));
	Sucker->SetupAttachment(GetRootComponent());
}

UAbilitySystemComponent* APlayerCharacter::GetAbilitySystemComponent() const
{
	return AbilitySystemComponent;
}

void APlayerCharacter::PostInitializeComponents()
{
	if (const USkeletalMeshComponent* CharacterMesh = GetMesh())
	{
		MeshInitialTransform = CharacterMesh->GetRelativeTransform();
		MeshBaseRelativeLocation = CharacterMesh->GetRelativeLocation();
	}
	UAimProfileData* Chosen = PlayerTweakables::AimingUseOverrideProfile.Get() ? OverrideAimProfile : DefaultAimProfile;
	CurrentAimProfile = Chosen != nullptr ? Chosen : DefaultAimProfile;
	Super::PostInitializeComponents();
}

// ---- Services of the run flow and the statics

void APlayerCharacter::SetupLobbyDeviceSpawn(bool bUseDevice, ASocialLobbyDevice* Device)
{
	if (!HasAuthority() || (LocalLobbyDeviceSpawn.WillSpawn && !bUseDevice))
	{
		return;
	}
	ReplicatedLobbyDeviceSpawn.LobbyDevice = Device;
	// The device is known by the name of the level it was placed in (the level's map).
	const ULevel* DeviceLevel = Device != nullptr ? Device->GetLevel() : nullptr;
	ReplicatedLobbyDeviceSpawn.DeviceId = DeviceLevel != nullptr && DeviceLevel->GetOuter() != nullptr ? DeviceLevel->GetOuter()->GetName() : FString();
	ReplicatedLobbyDeviceSpawn.WillSpawn = bUseDevice;
	LocalLobbyDeviceSpawn = ReplicatedLobbyDeviceSpawn;
	ForceNetUpdate();
}

void APlayerCharacter::HandleHealthDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
	{
		// Kept before the host hears of it: the death statistics it sends read the event.
		CorvainPlayerState->SetLastCharacterDeath(GetActorLocation(), DamageEvent);
		if (HasAuthority())
		{
			CorvainPlayerState->ServerOnCharacterDeath(GetActorLocation());
		}
	}
}

bool APlayerCharacter::IsFloorReady() const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	const FVector Origin = GetActorLocation();
	FCollisionQueryParams Params(TEXT("IsFloorReady"), false, this);
	FHitResult Hit;
	return World->LineTraceSingleByChannel(Hit, Origin + FVector(0.f, 0.f, 500.f), Origin - FVector(0.f, 0.f, 2500.f), ECC_WorldStatic, Params);
}

void APlayerCharacter::FreezePlayer(bool bFreeze)
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	if (Movement == nullptr)
	{
		return;
	}
	// A frozen character stands still on purpose: the stuck check leaves it alone.
	bPlayerFrozen = bFreeze;
	EnableStuckCheck = !bFreeze;
	Movement->SetMovementMode(bFreeze ? MOVE_None : MOVE_Walking);
}
