#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"

#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerInput.h"
#include "Interfaces/NetworkPredictionInterface.h"
#include "Net/NetLog.h"

void APlayerController::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	Super::TickActor(DeltaTime, TickType, ThisTickFunction);
	if (IsLocalPlayerController() && IsValid(this))
	{
		PlayerTick(DeltaTime);
	}
}

void APlayerController::PlayerTick(float DeltaTime)
{
	APawn* CurrentPawn = GetPawn();
	if (CurrentPawn != AcknowledgedPawn && CurrentPawn != nullptr && CurrentPawn->GetController() == this)
	{
		// A client learns of its pawn by replication; the host possessed it in place.
		if (GetNetMode() == NM_Client)
		{
			CurrentPawn->PawnClientRestart();
			ChangeState(NAME_Playing);
			ServerAcknowledgePossession(CurrentPawn);
		}
		AcknowledgedPawn = CurrentPawn;
	}
	TickPlayerInput(DeltaTime, IsPaused());
	// The view turns by the look input added since the last rotation update: this frame's input
	// handlers and whatever ticked after the controller last frame (a gun's recoil, say). Without
	// a pawn it is dropped.
	if (GetPawn() != nullptr)
	{
		UpdateRotation(DeltaTime);
	}
	else
	{
		RotationInput = FRotator::ZeroRotator;
	}
}

void APlayerController::InitInputSystem()
{
	if (PlayerInput == nullptr)
	{
		PlayerInput = NewObject<UPlayerInput>(this, TEXT("PlayerInput"));
	}
	SetupInputComponent();
}

void APlayerController::SetupInputComponent()
{
	if (InputComponent == nullptr)
	{
		InputComponent = NewObject<UInputComponent>(this, TEXT("PC_InputComponent0"));
		InputComponent->RegisterComponent();
	}
}

void APlayerController::TickPlayerInput(float DeltaSeconds, bool bGamePaused)
{
	ProcessPlayerInput(DeltaSeconds, bGamePaused);
	PostProcessInput(DeltaSeconds, bGamePaused);
}

void APlayerController::ProcessPlayerInput(float DeltaTime, bool bGamePaused)
{
	if (PlayerInput == nullptr)
	{
		InitInputSystem();
	}
	TArray<UInputComponent*> InputStack;
	BuildInputStack(InputStack);
	PlayerInput->ProcessInputStack(InputStack, DeltaTime, bGamePaused);
}

void APlayerController::BuildInputStack(TArray<UInputComponent*>& InputStack)
{
	// The pawn's bindings are the lowest: the controller's own and pushed ones come after it.
	if (APawn* ControlledPawn = GetPawn(); ControlledPawn != nullptr && ControlledPawn->InputEnabled())
	{
		if (ControlledPawn->InputComponent != nullptr)
		{
			InputStack.Push(ControlledPawn->InputComponent);
		}
	}
	if (InputComponent != nullptr)
	{
		InputStack.Push(InputComponent);
	}
	for (int32 Index = 0; Index < CurrentInputStack.Num(); ++Index)
	{
		if (UInputComponent* Pushed = CurrentInputStack[Index].Get())
		{
			InputStack.Push(Pushed);
		}
		else
		{
			CurrentInputStack.RemoveAt(Index--);
		}
	}
}

void APlayerController::PushInputComponent(UInputComponent* Input)
{
	if (Input != nullptr)
	{
		CurrentInputStack.RemoveSingle(Input);
		CurrentInputStack.Push(Input);
	}
}

bool APlayerController::PopInputComponent(UInputComponent* Input)
{
	return Input != nullptr && CurrentInputStack.RemoveSingle(Input) > 0;
}

bool APlayerController::InputKey(FKey Key, EInputEvent EventType, float AmountDepressed, bool bGamepad)
{
	if (PlayerInput == nullptr)
	{
		InitInputSystem();
	}
	return PlayerInput->InputKey(Key, EventType, AmountDepressed, bGamepad);
}

bool APlayerController::InputAxis(FKey Key, float Delta, float DeltaTime, int32 NumSamples, bool bGamepad)
{
	if (PlayerInput == nullptr)
	{
		InitInputSystem();
	}
	return PlayerInput->InputAxis(Key, Delta, DeltaTime, NumSamples, bGamepad);
}

void APlayerController::AddYawInput(float Val)
{
	RotationInput.Yaw += !IsLookInputIgnored() ? Val * InputYawScale : 0.f;
}

void APlayerController::AddPitchInput(float Val)
{
	RotationInput.Pitch += !IsLookInputIgnored() ? Val * InputPitchScale : 0.f;
}

void APlayerController::AddRollInput(float Val)
{
	RotationInput.Roll += !IsLookInputIgnored() ? Val * InputRollScale : 0.f;
}

void APlayerController::UpdateRotation(float DeltaTime)
{
	FRotator DeltaRot = RotationInput;
	RotationInput = FRotator::ZeroRotator;
	FRotator ViewRotation = GetControlRotation();
	if (PlayerCameraManager != nullptr)
	{
		// The camera's modifiers see the input first; the camera holds the pitch to its limits.
		PlayerCameraManager->ProcessViewRotation(DeltaTime, ViewRotation, DeltaRot);
	}
	else
	{
		ViewRotation += DeltaRot;
		// The view never tips over the vertical.
		ViewRotation.Pitch = FMath::Clamp(FRotator::NormalizeAxis(ViewRotation.Pitch), -89.9f, 89.9f);
	}
	SetControlRotation(ViewRotation);
	if (APawn* const P = GetPawn())
	{
		P->FaceRotation(ViewRotation, DeltaTime);
	}
}

void APlayerController::OnPossess(APawn* InPawn)
{
	if (InPawn == nullptr)
	{
		return;
	}
	if (GetPawn() != nullptr && GetPawn() != InPawn)
	{
		UnPossess();
	}
	if (AController* Previous = InPawn->GetController(); Previous != nullptr && Previous != this)
	{
		Previous->UnPossess();
	}
	AcknowledgedPawn = nullptr;
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	SetControlRotation(InPawn->GetActorRotation());
	ChangeState(NAME_Playing);
	if (UPawnMovementComponent* Movement = InPawn->GetMovementComponent())
	{
		if (INetworkPredictionInterface* Prediction = Cast<INetworkPredictionInterface>(Movement))
		{
			Prediction->ResetPredictionData_Server();
		}
	}
	// Restart runs once: the host's own pawn restarts with its input at once; a remote client's
	// pawn restarts here and again on the client when its copy arrives there.
	if (IsLocalController())
	{
		InPawn->PawnClientRestart();
	}
	else
	{
		InPawn->Restart();
	}
}

bool APlayerController::NotifyServerReceivedClientData(APawn* InPawn, float TimeStamp)
{
	if (GetPawn() != InPawn || GetNetMode() == NM_Client)
	{
		return false;
	}
	return AcknowledgedPawn == GetPawn();
}

bool APlayerController::ServerAcknowledgePossession_Validate(APawn* P)
{
	return true;
}

void APlayerController::ServerAcknowledgePossession_Implementation(APawn* P)
{
	// Only the pawn this controller possesses can be acknowledged.
	if (P != nullptr && P == GetPawn())
	{
		AcknowledgedPawn = P;
		return;
	}
	const UWorld* World = GetWorld();
	UE_LOG_RATE_LIMITED(RefusedAcknowledgeWarning, World != nullptr ? World->GetRealTimeSeconds() : 0.0, LogNet,
		TEXT("%s refused ServerAcknowledgePossession of %s: not its pawn"), *GetName(), *GetNameSafe(P));
}

void APlayerController::SendClientAdjustment()
{
	if (AcknowledgedPawn != GetPawn() || GetPawn() == nullptr)
	{
		return;
	}
	if (UPawnMovementComponent* Movement = GetPawn()->GetMovementComponent())
	{
		if (INetworkPredictionInterface* Prediction = Cast<INetworkPredictionInterface>(Movement))
		{
			Prediction->SendClientAdjustment();
		}
	}
}
