/*
 * Ties a pawn to its controller and its player state, and undoes those ties when the pawn is
 * unpossessed or destroyed. On the authority a pawn can spawn its own AI controller once its
 * components are initialized. PossessedBy and UnPossessed set the controller, owner and player
 * state directly, while a client follows through OnRep_PlayerState. Both ways end in
 * LinkPlayerState, which keeps the player state's pawn pointer in step with this pawn.
 */
#include "GameFramework/Pawn.h"

#include "Components/InputComponent.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Engine/World.h"
#include "Net/UnrealNetwork.h"

APawn::APawn()
{
	InitPawnDefaults();
}

APawn::APawn(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	InitPawnDefaults();
}

void APawn::InitPawnDefaults()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	bReplicates = true;
	bUseControllerRotationPitch = false;
	bUseControllerRotationYaw = true;
	bUseControllerRotationRoll = false;
	bInputEnabled = true;
}

void APawn::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (AutoPossessAI == EAutoPossessAI::Disabled || Controller != nullptr || !HasAuthority() || GetNetMode() == NM_Client || IsActorBeingDestroyed())
	{
		return;
	}
	const bool bPlacedInWorld = HasAnyFlags(RF_WasLoaded);
	// A pawn loaded with the level matches PlacedInWorld and one created in play matches Spawned.
	// With AutoPossessAI at Spawned, a loaded pawn therefore gets no controller here.
	const bool bWanted = AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned
		|| (bPlacedInWorld ? AutoPossessAI == EAutoPossessAI::PlacedInWorld : AutoPossessAI == EAutoPossessAI::Spawned);
	if (bWanted)
	{
		SpawnDefaultController();
	}
}

void APawn::SpawnDefaultController()
{
	UWorld* World = GetWorld();
	// The checks are repeated because this method can also be called directly, without
	// PostInitializeComponents before it.
	if (Controller != nullptr || AIControllerClass.Get() == nullptr || World == nullptr || !HasAuthority() || GetNetMode() == NM_Client)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Instigator = this;
	Params.OverrideLevel = GetLevel();
	Params.ObjectFlags |= RF_Transient;
	if (AController* NewController = World->SpawnActor<AController>(AIControllerClass.Get(), GetActorLocation(), GetActorRotation(), Params))
	{
		NewController->Possess(this);
	}
}

void APawn::Destroyed()
{
	DetachFromControllerPendingDestroy();
	// The player state may already point at another pawn, so its pointer is cleared only while it
	// still names this one.
	if (APlayerState* Linked = LinkedPlayerState.Get(); Linked != nullptr && Linked->GetPawn() == this)
	{
		Linked->SetPawnPrivate(nullptr);
	}
	LinkedPlayerState = nullptr;
	Super::Destroyed();
}

void APawn::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(APawn, Controller);
	DOREPLIFETIME(APawn, PlayerState);
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
	SetOwner(NewController);
	ForceNetUpdate();
	SetPlayerState(NewController != nullptr ? NewController->PlayerState : nullptr);
	// The autonomous role lets the owning client drive the pawn itself instead of only simulating
	// it. A standalone game has no remote side, so it is skipped there.
	if (NewController != nullptr && NewController->IsPlayerController() && GetNetMode() != NM_Standalone)
	{
		SetReplicates(true);
		RemoteRole = ROLE_AutonomousProxy;
	}
}

void APawn::UnPossessed()
{
	ForceNetUpdate();
	// Input gathered under the old controller must not move the pawn under the next one.
	ConsumeMovementInputVector();
	// This also nulls InputComponent; PawnClientRestart builds and binds a new one only when it
	// finds none.
	DestroyPlayerInputComponent();
	SetPlayerState(nullptr);
	SetOwner(nullptr);
	Controller = nullptr;
}

void APawn::SetPlayerState(APlayerState* NewPlayerState)
{
	if (PlayerState != nullptr && PlayerState->GetPawn() == this)
	{
		PlayerState->SetPawnPrivate(nullptr);
	}
	PlayerState = NewPlayerState;
	LinkPlayerState();
}

void APawn::OnRep_PlayerState()
{
	LinkPlayerState();
}

void APawn::LinkPlayerState()
{
	// When a replicated change arrives, PlayerState already holds the new value, so
	// LinkedPlayerState is the only record of which player state to unlink.
	APlayerState* Previous = LinkedPlayerState.Get();
	if (Previous != nullptr && Previous != PlayerState && Previous->GetPawn() == this)
	{
		Previous->SetPawnPrivate(nullptr);
	}
	LinkedPlayerState = PlayerState;
	if (PlayerState != nullptr)
	{
		PlayerState->SetPawnPrivate(this);
	}
}

bool APawn::IsLocallyControlled() const
{
	return Controller != nullptr && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
	// Judged by the player state, not the controller, so a pawn whose Controller is null can still
	// count as player controlled.
	return PlayerState != nullptr && !PlayerState->IsABot();
}

FRotator APawn::GetControlRotation() const
{
	return Controller != nullptr ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetPawnViewLocation();
	// Without a controller the pawn looks where it faces.
	OutRotation = Controller != nullptr ? GetControlRotation() : GetActorRotation();
}

void APawn::DetachFromControllerPendingDestroy()
{
	// The controller is told only if it still holds this pawn; one that has moved on to another
	// pawn is left alone.
	if (Controller != nullptr && Controller->GetPawn() == this)
	{
		Controller->PawnPendingDestroy(this);
	}
	Controller = nullptr;
}

UNetConnection* APawn::GetNetConnection() const
{
	return Controller != nullptr ? Controller->GetNetConnection() : Super::GetNetConnection();
}

void APawn::PawnMakeNoise(float Loudness, FVector NoiseLocation, bool bUseNoiseMakerLocation, AActor* NoiseMaker)
{
	if (NoiseMaker == nullptr)
	{
		NoiseMaker = this;
	}
	NoiseMaker->MakeNoise(Loudness, this, bUseNoiseMakerLocation ? NoiseMaker->GetActorLocation() : NoiseLocation);
}

const FNavAgentProperties& APawn::GetNavAgentPropertiesRef() const
{
	const UPawnMovementComponent* Movement = GetMovementComponent();
	return Movement != nullptr ? Movement->GetNavAgentPropertiesRef() : FNavAgentProperties::DefaultProperties;
}
