// The player controller's pawns: possession requests, the first-person pawn the server spawns,
// possesses and destroys for its player, and the latent nodes that wait for a switch.

#include "Game/Player/CorvainPlayerController.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/FirstPersonPlayerStart.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/FirstPersonPawnWaitAction.h"
#include "Game/Player/PawnClassWaitAction.h"
#include "Game/Player/PawnSwitchAction.h"

namespace
{
	// Moves a player between the third-person character and a first-person pawn that the server
	// owns. Requests made on the player's machine go through server calls, which check them again
	// before they spawn, possess or destroy anything. ThirdPersonPawn remembers the character so
	// that the player can return to it, and it has to be filled before possession changes.
	// Whenever the server spawns or destroys through those calls it runs OnRep_FirstPersonPawn by
	// hand, so listeners there hear what replication tells the clients. The latent nodes start
	// actions that wait for the outcome.
	bool IsFiniteTransform(const FVector& Location, const FRotator& Rotation)
	{
		return FMath::IsFinite(Location.X) && FMath::IsFinite(Location.Y) && FMath::IsFinite(Location.Z) && FMath::IsFinite(Rotation.Pitch)
			&& FMath::IsFinite(Rotation.Yaw) && FMath::IsFinite(Rotation.Roll);
	}

	// A null actor, or one without a root component, gives the world origin and no rotation.
	void GetRootTransform(const AActor* Actor, FVector& OutLocation, FRotator& OutRotation)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		OutLocation = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
		OutRotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	}
}

// Prefers the remembered character, which still answers while the first-person pawn is possessed.
// Before any switch it falls back on the possessed pawn, and it returns null if that is no
// APlayerCharacter.
APlayerCharacter* ACorvainPlayerController::GetThirdPersonPawn() const
{
	if (IsValid(ThirdPersonPawn))
	{
		return ThirdPersonPawn;
	}
	APlayerCharacter* Possessed = GetPawn<APlayerCharacter>();
	return IsValid(Possessed) ? Possessed : nullptr;
}

// Compares pointers only. A null pawn would match an empty field, so callers check validity first,
// as ServerRequestPossession does.
bool ACorvainPlayerController::OwnsPawn(const APawn* InPawn) const
{
	return InPawn == GetThirdPersonPawn() || InPawn == FirstPersonPawn || InPawn == GetPawn();
}

// Checks the link from both ends. On a client the controller's pawn and the pawn's controller
// replicate separately, so one can arrive before the other.
bool ACorvainPlayerController::HasPossessedPawn() const
{
	const APawn* Possessed = GetPawn();
	return Possessed != nullptr && Possessed->GetController() == this;
}

bool ACorvainPlayerController::IsInFirstPerson() const
{
	return GetPawn() == FirstPersonPawn;
}

// On a client this sends the request; on the server the implementation runs at once.
void ACorvainPlayerController::RequestPossession(APawn* InPawn)
{
	ServerRequestPossession(InPawn);
}

void ACorvainPlayerController::ServerRequestPossession_Implementation(APawn* NewPawn)
{
	// Only the player's own pawns: never an enemy's or the other player's.
	if (!IsValid(NewPawn) || !OwnsPawn(NewPawn))
	{
		LogRefusedCall(ERefusedCall::Possession, TEXT("ServerRequestPossession"), FString::Printf(TEXT("%s is not a pawn of this player"), *GetNameSafe(NewPawn)));
		return;
	}
	Possess(NewPawn);
}

void ACorvainPlayerController::PossessFirstPersonPawn()
{
	if (FirstPersonPawn == nullptr)
	{
		return;
	}
	if (!IsValid(ThirdPersonPawn))
	{
		// Remembered before the request is sent, because after the switch GetPawn no longer
		// returns the character. The server does the same for its own copy.
		ThirdPersonPawn = GetPawn<APlayerCharacter>();
	}
	ServerPossessFirstPersonPawn();
}

void ACorvainPlayerController::ServerPossessFirstPersonPawn_Implementation()
{
	// A repeated request also ends here, so the character is not put into its first-person state
	// twice.
	if (!IsValid(FirstPersonPawn) || GetPawn() == FirstPersonPawn)
	{
		LogRefusedCall(ERefusedCall::FirstPersonPawn, TEXT("ServerPossessFirstPersonPawn"), TEXT("no first-person pawn to possess"));
		return;
	}
	if (!IsValid(ThirdPersonPawn))
	{
		ThirdPersonPawn = GetPawn<APlayerCharacter>();
	}
	// The character rests while its player is in first person; its next possession wakes it.
	if (IsValid(ThirdPersonPawn))
	{
		ThirdPersonPawn->EnterFirstPersonState();
	}
	// Already on the server, so this runs the ownership check and Possess immediately, after the
	// character was put to rest.
	RequestPossession(FirstPersonPawn);
}

void ACorvainPlayerController::PossessThirdPersonPawn()
{
	if (ThirdPersonPawn != nullptr)
	{
		RequestPossession(ThirdPersonPawn);
	}
}

void ACorvainPlayerController::DestroyFirstPersonPawn()
{
	if (FirstPersonPawn != nullptr)
	{
		// The check above only spares a needless call; the server decides by its own pointer.
		ServerDestroyFirstPersonPawn();
	}
}

void ACorvainPlayerController::ServerDestroyFirstPersonPawn_Implementation()
{
	if (FirstPersonPawn == nullptr)
	{
		LogRefusedCall(ERefusedCall::FirstPersonPawn, TEXT("ServerDestroyFirstPersonPawn"), TEXT("no first-person pawn to destroy"));
	}
	// Runs after a logged refusal too. With no pawn it destroys nothing and only notifies the
	// listeners.
	DestroyFirstPersonPawnOnServer();
}

void ACorvainPlayerController::DestroyFirstPersonPawnOnServer()
{
	if (FirstPersonPawn != nullptr)
	{
		if (GetPawn() == FirstPersonPawn && IsValid(ThirdPersonPawn))
		{
			// The player goes back to the character before the pawn is destroyed; otherwise the
			// controller would be left without a pawn.
			Possess(ThirdPersonPawn);
		}
		FirstPersonPawn->Destroy();
		FirstPersonPawn = nullptr;
	}
	// Replication calls this on clients only, so the server calls it itself. The field is already
	// null, and that is what listeners receive.
	OnRep_FirstPersonPawn();
}

void ACorvainPlayerController::SpawnFirstPersonPawn(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible)
{
	ServerSpawnFirstPersonPawn(PawnClass, Location, Rotation, bVisible);
}

// The class that every requested pawn class must be or derive from. A configured class that is
// missing or of another kind gives way to the native one. The load is synchronous and can stall
// the caller the first time.
UClass* ACorvainPlayerController::GetFirstPersonBaseClass() const
{
	UClass* Configured = FirstPersonCharacterClass.LoadSynchronous();
	return Configured != nullptr && Configured->IsChildOf(AFirstPersonPlayerCharacter::StaticClass()) ? Configured : AFirstPersonPlayerCharacter::StaticClass();
}

void ACorvainPlayerController::ServerSpawnFirstPersonPawn_Implementation(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FVector Location, FRotator Rotation, bool bVisible)
{
	// The class and the place come from the player's machine: only a pawn the game could give it.
	UClass* Class = PawnClass.Get();
	// Holds the first reason to refuse, or null to accept. The null test comes first because the
	// later tests use the class. IsChildOf also accepts the base class itself; an abstract class
	// cannot be spawned.
	const TCHAR* Why = Class == nullptr || !Class->IsChildOf(GetFirstPersonBaseClass()) || Class->HasAnyClassFlags(CLASS_Abstract) ? TEXT("not a first-person character class")
		: !IsFiniteTransform(Location, Rotation) ? TEXT("a transform that is no number")
		: nullptr;
	if (Why != nullptr)
	{
		LogRefusedCall(ERefusedCall::FirstPersonPawn, TEXT("ServerSpawnFirstPersonPawn"), Why);
		return;
	}
	if (IsValid(FirstPersonPawn))
	{
		if (FirstPersonPawn->GetClass()->IsChildOf(Class))
		{
			// The present pawn already is of the requested class or a subclass of it, so it stays
			// as it is: the new location, rotation and visibility are not applied.
			return;
		}
		// If the old pawn was possessed, this hands the player back to the character, so the new
		// pawn starts out unpossessed.
		DestroyFirstPersonPawnOnServer();
	}
	UWorld* World = GetWorld();
	FActorSpawnParameters Params;
	Params.Owner = this;
	// Overlapping geometry at the requested place neither moves the pawn nor makes the spawn fail.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	FirstPersonPawn = World != nullptr ? World->SpawnActor<AFirstPersonPlayerCharacter>(Class, Location, Rotation, Params) : nullptr;
	if (FirstPersonPawn != nullptr)
	{
		FirstPersonPawn->SetVisibility(bVisible);
	}
	// Also reached when the spawn failed; listeners then receive null.
	OnRep_FirstPersonPawn();
}

void ACorvainPlayerController::SpawnFirstPersonPawnByTag(TSubclassOf<AFirstPersonPlayerCharacter> PawnClass, FName SpawnLocationTag)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AFirstPersonPlayerStart> It(World); It; ++It)
	{
		// The first start with the tag wins and later ones are ignored. If none has it, no request
		// is sent.
		if (It->FirstPersonStartTag == SpawnLocationTag)
		{
			FVector Location;
			FRotator Rotation;
			GetRootTransform(*It, Location, Rotation);
			ServerSpawnFirstPersonPawn(PawnClass, Location, Rotation, true);
			return;
		}
	}
}

AFirstPersonPlayerCharacter* ACorvainPlayerController::SpawnAndPossessFirstPersonPawn()
{
	// Only the server's pawn can be possessed: a client's would be its own alone.
	UWorld* World = GetWorld();
	UClass* Class = FirstPersonCharacterClass.LoadSynchronous();
	if (!HasAuthority() || World == nullptr || Class == nullptr || !Class->IsChildOf(AFirstPersonPlayerCharacter::StaticClass()))
	{
		return nullptr;
	}
	FVector Location;
	FRotator Rotation;
	// The pawn appears where the current one stands, or at the world origin if there is none.
	GetRootTransform(GetPawn(), Location, Rotation);
	FirstPersonPawn = World->SpawnActor<AFirstPersonPlayerCharacter>(Class, Location, Rotation, FActorSpawnParameters());
	if (FirstPersonPawn == nullptr)
	{
		return nullptr;
	}
	// Needs FirstPersonPawn to be set already, since it reads the field and takes no argument.
	PossessFirstPersonPawn();
	return FirstPersonPawn;
}

void ACorvainPlayerController::OnRep_FirstPersonPawn()
{
	OnFirstPersonCharacterChanged.Broadcast(FirstPersonPawn);
}

void ACorvainPlayerController::SwitchToFirstPerson(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	// Starts the latent action only; spawning or possessing the pawn is left to other calls. The
	// flag is false for first person and true for third person.
	FPlayerControllerLatentAction::Start<FPawnSwitchAction>(PlayerController, LatentInfo, false);
}

void ACorvainPlayerController::SwitchToThirdPerson(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	if (!IsValid(PlayerController))
	{
		return;
	}
	if (PlayerController->FirstPersonPawn != nullptr)
	{
		// Destroying the pawn on the server also returns the player to a valid character, so no
		// separate possession request is needed. Only without a first-person pawn is the character
		// requested directly.
		PlayerController->ServerDestroyFirstPersonPawn();
	}
	else if (PlayerController->ThirdPersonPawn != nullptr)
	{
		PlayerController->RequestPossession(PlayerController->ThirdPersonPawn);
	}
	FPlayerControllerLatentAction::Start<FPawnSwitchAction>(PlayerController, LatentInfo, true);
}

void ACorvainPlayerController::WaitUntilFirstPersonPawnDestroyed(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	// The same action serves both waits: true waits for the pawn to be gone, false for it to
	// exist.
	FPlayerControllerLatentAction::Start<FFirstPersonPawnWaitAction>(PlayerController, LatentInfo, true);
}

void ACorvainPlayerController::WaitUntilHasFirstPersonPawn(ACorvainPlayerController* PlayerController, FLatentActionInfo LatentInfo)
{
	FPlayerControllerLatentAction::Start<FFirstPersonPawnWaitAction>(PlayerController, LatentInfo, false);
}

void ACorvainPlayerController::WaitUntilPossessedPawnOfClass(ACorvainPlayerController* PlayerController, TSubclassOf<APawn> PawnClass, FLatentActionInfo LatentInfo)
{
	FPlayerControllerLatentAction::Start<FPawnClassWaitAction>(PlayerController, LatentInfo, PawnClass);
}
