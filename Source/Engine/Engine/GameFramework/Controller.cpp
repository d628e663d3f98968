/*
 * Links a controller to its pawn and its player state. Possess goes through OnPossess, which first
 * breaks older links on both sides and then calls SetPawn; UnPossess undoes the link, and
 * Destroyed uses it too. The server makes the player state and decides possession, while the
 * owning client receives both pointers by replication.
 */
#include "GameFramework/Controller.h"

#include "AI/Navigation/NavigationTypes.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "Net/UnrealNetwork.h"

const FName AController::NAME_Inactive(TEXT("Inactive"));
const FName AController::NAME_Playing(TEXT("Playing"));

AController::AController()
{
	// The bit-field has no initializer in the class, so both constructors must set it, along with
	// the same defaults.
	bIsPlayerController = false;
	bReplicates = true;
	bOnlyRelevantToOwner = true;
	bCanBeDamaged = false;
}

FVector AController::GetNavAgentLocation() const
{
	return Pawn != nullptr ? Pawn->GetNavAgentLocation() : FVector(FLT_MAX);
}

const FNavAgentProperties& AController::GetNavAgentPropertiesRef() const
{
	// A reference is returned, so the fallback has to be an object that outlives the call.
	return Pawn != nullptr ? Pawn->GetNavAgentPropertiesRef() : FNavAgentProperties::DefaultProperties;
}

AController::AController(const FObjectInitializer& ObjectInitializer)
	: AActor(ObjectInitializer)
{
	bIsPlayerController = false;
	bReplicates = true;
	bOnlyRelevantToOwner = true;
	bCanBeDamaged = false;
}

void AController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// If the base call destroyed this actor, it must not enter the world's list, which Destroyed
	// takes it out of.
	if (IsValid(this))
	{
		if (UWorld* World = GetWorld())
		{
			World->AddController(this);
		}
	}
}

void AController::Destroyed()
{
	if (GetLocalRole() == ROLE_Authority && PlayerState != nullptr)
	{
		CleanupPlayerState();
	}
	if (Pawn != nullptr)
	{
		UnPossess();
	}
	if (UWorld* World = GetWorld())
	{
		World->RemoveController(this);
	}
	Super::Destroyed();
}

void AController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AController, PlayerState);
	DOREPLIFETIME(AController, Pawn);
}

void AController::Possess(APawn* InPawn)
{
	if (!HasAuthority())
	{
		return;
	}
	OnPossess(InPawn);
}

// No authority test here, so Destroyed can drop the pawn on a client too.
void AController::UnPossess()
{
	OnUnPossess();
}

void AController::OnPossess(APawn* InPawn)
{
	if (InPawn == nullptr)
	{
		return;
	}
	// The same pawn may already be set: GiveRestartPawn calls SetPawn before Possess, and that
	// pawn must not be dropped here.
	if (Pawn != nullptr && Pawn != InPawn)
	{
		UnPossess();
	}
	if (AController* Previous = InPawn->GetController(); Previous != nullptr && Previous != this)
	{
		Previous->UnPossess();
	}
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	SetControlRotation(InPawn->GetActorRotation());
	InPawn->Restart();
}

void AController::OnUnPossess()
{
	if (Pawn != nullptr)
	{
		// The pawn is told while the link still stands; SetPawn then clears it and the tick
		// prerequisite.
		Pawn->UnPossessed();
		SetPawn(nullptr);
	}
	if (bIsPlayerController)
	{
		ChangeState(NAME_Inactive);
	}
}

// Sets only the controller's side of the link; OnPossess also tells the pawn.
void AController::SetPawn(APawn* InPawn)
{
	if (Pawn != nullptr)
	{
		Pawn->RemoveTickPrerequisiteActor(this);
	}
	Pawn = InPawn;
	// The controller decides before its pawn moves.
	if (Pawn != nullptr)
	{
		Pawn->AddTickPrerequisiteActor(this);
	}
}

void AController::PawnPendingDestroy(APawn* InPawn)
{
	if (InPawn == Pawn)
	{
		UnPossess();
	}
}

bool AController::IsLocalController() const
{
	const ENetMode NetMode = GetNetMode();
	if (NetMode == NM_Standalone)
	{
		return true;
	}
	if (NetMode == NM_Client && GetLocalRole() == ROLE_AutonomousProxy)
	{
		return true;
	}
	// On a server, a remote player's controller has the remote role ROLE_AutonomousProxy and gives
	// false; one spawned with ROLE_SimulatedProxy for a local player gives true.
	return GetRemoteRole() != ROLE_AutonomousProxy && GetLocalRole() == ROLE_Authority;
}

void AController::OnRep_PlayerState()
{
	if (PlayerState != nullptr)
	{
		PlayerState->ClientInitialize(this);
	}
}

void AController::InitPlayerState()
{
	UWorld* World = GetWorld();
	if (World == nullptr || GetNetMode() == NM_Client)
	{
		return;
	}
	const AGameModeBase* GameMode = World->GetAuthGameMode();
	TSubclassOf<APlayerState> PlayerStateClass = GameMode != nullptr ? GameMode->PlayerStateClass : TSubclassOf<APlayerState>();
	if (PlayerStateClass.Get() == nullptr)
	{
		PlayerStateClass = APlayerState::StaticClass();
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Instigator = GetInstigator();
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	PlayerState = World->SpawnActor<APlayerState>(PlayerStateClass.Get(), Params);
	// A name given during the spawn stays; a blank one gets the game mode's default, which
	// InitNewPlayer may later replace.
	if (PlayerState != nullptr && PlayerState->GetPlayerName().IsEmpty() && GameMode != nullptr)
	{
		PlayerState->SetPlayerName(GameMode->DefaultPlayerName.ToString());
	}
}

void AController::CleanupPlayerState()
{
	if (PlayerState != nullptr)
	{
		PlayerState->Destroy();
		PlayerState = nullptr;
	}
}
