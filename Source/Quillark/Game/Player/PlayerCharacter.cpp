#include "Game/Player/PlayerCharacter.h"

#include "Game/Components/CorvainPersistentDataComponent.h"
#include "AkComponent.h"
#include "Game/Components/DamageTargetListenerComponent.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerSanityComponent.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Net/UnrealNetwork.h"

APlayerCharacter::APlayerCharacter()
{
	CreatePlayerComponents();
}

APlayerCharacter::APlayerCharacter(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CreatePlayerComponents();
}

void APlayerCharacter::CreatePlayerComponents()
{
	PersistentDataComponent = CreateDefaultSubobject<UCorvainPersistentDataComponent>(TEXT("PersistentData"));
	StreamingFocus = CreateDefaultSubobject<ULevelGenStreamingFocus>(TEXT("StreamingFocus"));
	PlayerSanity = CreateDefaultSubobject<UPlayerSanityComponent>(TEXT("PlayerSanity"));
	Sounds = CreateDefaultSubobject<UAkComponent>(TEXT("Sounds"));
	LootSpawner = CreateDefaultSubobject<ULootSpawnerComponent>(TEXT("LootSpawner"));
	Sounds->SetupAttachment(RootComponent);
	DamageTargetListener = CreateDefaultSubobject<UDamageTargetListenerComponent>(TEXT("DamageTargetListener"));
}

void APlayerCharacter::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APlayerCharacter, ReplicatedLobbyDeviceSpawn);
	DOREPLIFETIME(APlayerCharacter, DownedState);
	DOREPLIFETIME(APlayerCharacter, bClientHasInitiatedRevive);
}

void APlayerCharacter::BeginPlay()
{
	Super::BeginPlay();
	UpdateLocallyControlledFlag();
	if (HasAuthority() && HealthComponent != nullptr)
	{
		HealthComponent->OnDeath.AddUniqueDynamic(this, &APlayerCharacter::HandleHealthDied);
	}
}

void APlayerCharacter::PossessedBy(AController* NewController)
{
	Super::PossessedBy(NewController);
	UpdateLocallyControlledFlag();
}

void APlayerCharacter::OnRep_Controller()
{
	Super::OnRep_Controller();
	UpdateLocallyControlledFlag();
}

void APlayerCharacter::UpdateLocallyControlledFlag()
{
	bHasBeenLocallyControlled = bHasBeenLocallyControlled || IsLocallyControlled();
}

void APlayerCharacter::SetLobbyDeviceSpawn(bool bUseDevice, ASocialLobbyDevice* Device)
{
	if (!HasAuthority() || (LocalLobbyDeviceSpawn.WillSpawn && !bUseDevice))
	{
		return;
	}
	ReplicatedLobbyDeviceSpawn.LobbyDevice = Device;
	ReplicatedLobbyDeviceSpawn.DeviceId = Device != nullptr ? Device->GetFName() : NAME_None;
	ReplicatedLobbyDeviceSpawn.WillSpawn = bUseDevice;
	LocalLobbyDeviceSpawn = ReplicatedLobbyDeviceSpawn;
	ForceNetUpdate();
}

void APlayerCharacter::OnRep_LobbyDeviceSpawn()
{
	if (!LocalLobbyDeviceSpawn.WillSpawn || ReplicatedLobbyDeviceSpawn.WillSpawn)
	{
		LocalLobbyDeviceSpawn = ReplicatedLobbyDeviceSpawn;
	}
}

void APlayerCharacter::NetSetTransform(const FTransform& Target)
{
	SetActorTransform(Target, false, nullptr, ETeleportType::TeleportPhysics);
	if (HasAuthority())
	{
		MulticastNetSetTransform(Target);
	}
	else
	{
		ServerNetSetTransform(Target);
	}
}

void APlayerCharacter::ServerNetSetTransform_Implementation(const FTransform& Target)
{
	SetActorTransform(Target, false, nullptr, ETeleportType::TeleportPhysics);
	MulticastNetSetTransform(Target);
}

void APlayerCharacter::MulticastNetSetTransform_Implementation(const FTransform& Target)
{
	SetActorTransform(Target, false, nullptr, ETeleportType::TeleportPhysics);
}

void APlayerCharacter::HandleHealthDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	if (ACorvainPlayerState* CorvainPlayerState = GetPlayerState<ACorvainPlayerState>())
	{
		CorvainPlayerState->HandleCharacterDeath(GetActorLocation());
	}
}

bool APlayerCharacter::IsClient() const
{
	return GetNetMode() == NM_Client ? IsLocallyControlled() : !IsLocallyControlled();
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
	// The engine's movement modes are not here yet: the character keeps the wish, and its
	// movement reads it.
	if (GetCharacterMovement() != nullptr)
	{
		bPlayerFrozen = bFreeze;
	}
}
