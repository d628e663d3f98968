// The moves of an owning client's character: recorded and sent by the client, checked and
// performed by the server, which answers with corrections or acknowledgements.
//
// Client (ReplicateMoveToServer, each tick): stamp += delta (the delta capped at
// MaxMoveDeltaTime × time dilation); the oldest unacknowledged important move is found; a new
// saved move records the input (acceleration rounded to tenths, used locally as well); a held
// move combines with it when CanCombineWith allows; the move is performed; then it is sent:
// ServerMoveOld for the old important move and for the moves of the last call not yet
// acknowledged (SendOldMoves), and ServerMove, or ServerMoveDual when a held move goes with it.
// Sending the last call's moves again means one lost packet costs nothing: without them the
// server would run the lost move's time as part of the next move, one long step where the
// client made two, and while the character speeds up or turns the two end apart. A move is held
// back only while "p.NetEnableMoveCombining" and CanDelaySendingMove allow and the last send
// was less than ClientNetSendMoveDeltaTime ago.
//
// Server (ServerMove*): a stamp at or below the last processed one is refused, so a move sent
// again runs only when its first copy was lost (a drop of more than half
// MinTimeBetweenTimeStampResets is the client's wrap); until the client acknowledged its pawn
// no move is performed; MoveAutonomous performs it; then the client's location is compared
// (not for the first move of a dual call, sent with location (1, 2, 3)): a squared error above
// MaxPositionErrorSquared, another packed mode or another dynamic base queues a correction.
// SendClientAdjustment sends it, or the acknowledgement, at most every 0.1 s each.
// A call with non-finite numbers is dropped before anything changes. The stamps are the
// client's word for how much time passed, so they are held against the server's own clock (its
// world's time, or the wall clock's where a loaded host fell behind real time): a move that
// would put the client's move time more than a quarter second ahead of it is refused
// (a speed hack sends stamps that run fast); time the client fell behind (a stall on the link)
// is banked up to a quarter second, so the burst that follows a stall is still taken. Refusals
// are logged at most once a second per kind.

#include "GameFramework/CharacterMovementComponent.h"

#include "Components/PrimitiveComponent.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Net/NetLog.h"

int32 GetNetEnableMoveCombining();

namespace CharacterMovementNetworkingImpl
{
	// The location of the first move of a dual call: it is not checked.
	const FVector NoLocationCheck(1.f, 2.f, 3.f);

	// Packed movement modes: below CustomModeThr bits 0-2 are the mode and bit 3 says the ground
	// mode is nav-walking; CustomModeThr + n is custom mode n.
	constexpr uint8 GroundShift = 3;
	constexpr uint8 ModeMask = 0x07;
	constexpr uint8 CustomModeThr = 16;
}

FNetworkPredictionData_Client* UCharacterMovementComponent::GetPredictionData_Client() const
{
	if (ClientPredictionData == nullptr)
	{
		ClientPredictionData = new FNetworkPredictionData_Client_Character(*this);
	}
	return ClientPredictionData;
}

FNetworkPredictionData_Server* UCharacterMovementComponent::GetPredictionData_Server() const
{
	if (ServerPredictionData == nullptr)
	{
		ServerPredictionData = new FNetworkPredictionData_Server_Character(*this);
	}
	return ServerPredictionData;
}

FNetworkPredictionData_Client_Character* UCharacterMovementComponent::GetPredictionData_Client_Character() const
{
	// Only the owning client predicts.
	if (CharacterOwner == nullptr || CharacterOwner->GetLocalRole() >= ROLE_Authority)
	{
		return nullptr;
	}
	return static_cast<FNetworkPredictionData_Client_Character*>(GetPredictionData_Client());
}

FNetworkPredictionData_Server_Character* UCharacterMovementComponent::GetPredictionData_Server_Character() const
{
	return static_cast<FNetworkPredictionData_Server_Character*>(GetPredictionData_Server());
}

bool UCharacterMovementComponent::HasPredictionData_Client() const
{
	return ClientPredictionData != nullptr && HasValidData();
}

bool UCharacterMovementComponent::HasPredictionData_Server() const
{
	return ServerPredictionData != nullptr && HasValidData();
}

void UCharacterMovementComponent::ResetPredictionData_Client()
{
	delete ClientPredictionData;
	ClientPredictionData = nullptr;
}

void UCharacterMovementComponent::ResetPredictionData_Server()
{
	delete ServerPredictionData;
	ServerPredictionData = nullptr;
}

bool UCharacterMovementComponent::IsFiniteMove(float TimeStamp, const FVector& Accel, const FVector& Location)
{
	return FMath::IsFinite(TimeStamp) && !Accel.ContainsNaN() && !Location.ContainsNaN();
}

void UCharacterMovementComponent::ReplicateMoveToServer(float DeltaTime, const FVector& NewAcceleration)
{
	// Moves wait until the server knows this client has its pawn.
	APlayerController* PC = Cast<APlayerController>(CharacterOwner->GetController());
	if (PC != nullptr && (PC->AcknowledgedPawn != CharacterOwner || PC->Player == nullptr))
	{
		return;
	}
	FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	const UWorld* World = GetWorld();
	if (ClientData == nullptr || World == nullptr)
	{
		return;
	}
	DeltaTime = ClientData->UpdateTimeStampAndDeltaTime(DeltaTime, *CharacterOwner, *this);

	// The oldest unacknowledged move that matters goes again with the new one, in case it was
	// lost. The newest saved move is left out: it may still be combined.
	FSavedMovePtr OldMove;
	if (ClientData->LastAckedMove.IsValid())
	{
		for (int32 Index = 0; Index < ClientData->SavedMoves.Num() - 1; ++Index)
		{
			if (ClientData->SavedMoves[Index]->IsImportantMove(ClientData->LastAckedMove))
			{
				OldMove = ClientData->SavedMoves[Index];
				break;
			}
		}
	}

	FSavedMovePtr NewMovePtr = ClientData->CreateSavedMove();
	FSavedMove_Character* const NewMove = NewMovePtr.Get();
	if (NewMove == nullptr)
	{
		return;
	}
	NewMove->SetMoveFor(CharacterOwner, DeltaTime, NewAcceleration, *ClientData);

	if (const FSavedMove_Character* PendingMove = ClientData->PendingMove.Get())
	{
		const float MaxDelta = ClientData->MaxMoveDeltaTime * CharacterOwner->CustomTimeDilation;
		const FVector OldStartLocation = PendingMove->GetRevertedLocation();
		// Not back into a spot where the character would now collide.
		if (PendingMove->CanCombineWith(NewMovePtr, CharacterOwner, MaxDelta)
			&& !OverlapTest(OldStartLocation, PendingMove->StartRotation.Quaternion(), UpdatedPrimitive != nullptr ? UpdatedPrimitive->GetCollisionObjectType() : ECC_Pawn, GetPawnCapsuleCollisionShape(), CharacterOwner))
		{
			FScopedMovementUpdate ScopedMovementUpdate(UpdatedComponent, EScopedUpdate::DeferredUpdates);
			NewMove->CombineWith(PendingMove, CharacterOwner, PC, OldStartLocation);
			if (PC != nullptr)
			{
				CharacterOwner->FaceRotation(PC->GetControlRotation(), NewMove->DeltaTime);
			}
			NewMove->SetInitialPosition(CharacterOwner);
			if (ClientData->SavedMoves.Num() > 0 && ClientData->SavedMoves.Last() == ClientData->PendingMove)
			{
				ClientData->SavedMoves.Pop(false);
			}
			ClientData->FreeMove(ClientData->PendingMove);
			ClientData->PendingMove = nullptr;
		}
	}

	// What the server will use: the rounded acceleration within the maximum.
	Acceleration = NewMove->Acceleration.GetClampedToMaxSize(GetMaxAcceleration());
	AnalogInputModifier = ComputeAnalogInputModifier();
	PerformMovement(NewMove->DeltaTime);
	NewMove->PostUpdate(CharacterOwner, FSavedMove_Character::PostUpdate_Record);
	if (!CharacterOwner->IsReplicatingMovement())
	{
		ClientData->PendingMove = nullptr;
		return;
	}
	ClientData->SavedMoves.Push(NewMovePtr);

	const bool bCanDelayMove = GetNetEnableMoveCombining() != 0 && CanDelaySendingMove(NewMovePtr);
	if (bCanDelayMove && !ClientData->PendingMove.IsValid())
	{
		const float NetMoveDelta = FMath::Clamp(ClientNetSendMoveDeltaTime, 1.f / 120.f, 1.f / 5.f);
		if (World->GetTimeSeconds() - ClientData->ClientUpdateTime < NetMoveDelta)
		{
			ClientData->PendingMove = NewMovePtr;
			return;
		}
	}
	ClientData->ClientUpdateTime = World->GetTimeSeconds();
	CallServerMove(NewMove, OldMove.Get());
	ClientData->LastSentPendingMove = ClientData->PendingMove;
	ClientData->LastSentMove = NewMovePtr;
	ClientData->PendingMove = nullptr;
}

void UCharacterMovementComponent::CallServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* OldMove)
{
	if (NewMove == nullptr)
	{
		return;
	}
	SendOldMoves(OldMove);
	const FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	SendServerMove(NewMove, ClientData != nullptr ? ClientData->PendingMove.Get() : nullptr);
}

void UCharacterMovementComponent::SendOldMoves(const FSavedMove_Character* OldMove)
{
	const FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	if (ClientData == nullptr)
	{
		return;
	}
	const FSavedMove_Character* LastSentPending = ClientData->LastSentPendingMove.Get();
	const FSavedMove_Character* LastSent = ClientData->LastSentMove.Get();
	// In the order the moves were made, each once; an acknowledged move is no longer saved.
	for (const FSavedMovePtr& SavedMove : ClientData->SavedMoves)
	{
		const FSavedMove_Character* Move = SavedMove.Get();
		if (Move != nullptr && (Move == OldMove || Move == LastSentPending || Move == LastSent))
		{
			CallServerMoveOld(Move);
		}
	}
}

void UCharacterMovementComponent::CallServerMoveOld(const FSavedMove_Character* OldMove)
{
	ServerMoveOld(OldMove->TimeStamp, OldMove->Acceleration, OldMove->GetCompressedFlags());
}

void UCharacterMovementComponent::SendServerMove(const FSavedMove_Character* NewMove, const FSavedMove_Character* PendingMove)
{
	uint32 ClientYawPitch = 0;
	uint8 ClientRoll = 0;
	NewMove->GetPackedAngles(ClientYawPitch, ClientRoll);
	// A dynamic base gets the location relative to it, and travels; a static one needs neither.
	UPrimitiveComponent* ClientMovementBase = MovementBaseUtility::IsDynamicBase(NewMove->EndBase.Get()) ? NewMove->EndBase.Get() : nullptr;
	const FName ClientBaseBone = ClientMovementBase != nullptr ? NewMove->EndBoneName : NAME_None;
	const FVector SendLocation = MovementBaseUtility::UseRelativeLocation(ClientMovementBase) ? NewMove->SavedRelativeLocation : NewMove->SavedLocation;
	if (PendingMove != nullptr)
	{
		uint32 OldClientYawPitch = 0;
		uint8 OldClientRoll = 0;
		PendingMove->GetPackedAngles(OldClientYawPitch, OldClientRoll);
		ServerMoveDual(PendingMove->TimeStamp, PendingMove->Acceleration, PendingMove->GetCompressedFlags(), OldClientYawPitch,
			NewMove->TimeStamp, NewMove->Acceleration, SendLocation, NewMove->GetCompressedFlags(), ClientRoll, ClientYawPitch, ClientMovementBase, ClientBaseBone, NewMove->EndPackedMovementMode);
		return;
	}
	ServerMove(NewMove->TimeStamp, NewMove->Acceleration, SendLocation, NewMove->GetCompressedFlags(), ClientRoll, ClientYawPitch, ClientMovementBase, ClientBaseBone, NewMove->EndPackedMovementMode);
}

void UCharacterMovementComponent::ServerMove_Implementation(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	if (!IsFiniteMove(TimeStamp, InAccel, ClientLoc))
	{
		WarnNonFiniteMove();
		return;
	}
	ServerMove_PerformMovement(TimeStamp, InAccel, ClientLoc, CompressedMoveFlags, ClientRoll, View, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

void UCharacterMovementComponent::ServerMoveDual_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	// Both halves or neither.
	if (!IsFiniteMove(TimeStamp0, InAccel0, FVector::ZeroVector) || !IsFiniteMove(TimeStamp, InAccel, ClientLoc))
	{
		WarnNonFiniteMove();
		return;
	}
	ServerMove_PerformMovement(TimeStamp0, InAccel0, CharacterMovementNetworkingImpl::NoLocationCheck, PendingFlags, ClientRoll, View0, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
	ServerMove_PerformMovement(TimeStamp, InAccel, ClientLoc, NewFlags, ClientRoll, View, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

void UCharacterMovementComponent::ServerMoveDualHybridRootMotion_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 View0, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	// Without root motion both halves are plain moves.
	ServerMoveDual_Implementation(TimeStamp0, InAccel0, PendingFlags, View0, TimeStamp, InAccel, ClientLoc, NewFlags, ClientRoll, View, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

void UCharacterMovementComponent::ServerMoveOld_Implementation(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags)
{
	if (!HasValidData() || !IsActive())
	{
		return;
	}
	if (!IsFiniteMove(OldTimeStamp, OldAccel, FVector::ZeroVector))
	{
		WarnNonFiniteMove();
		return;
	}
	float DeltaTime = 0.f;
	if (!VerifyServerMoveOld(OldTimeStamp, DeltaTime))
	{
		return;
	}
	MoveAutonomous(OldTimeStamp, DeltaTime, OldMoveFlags, OldAccel);
	GetPredictionData_Server_Character()->CurrentClientTimeStamp = OldTimeStamp;
}

bool UCharacterMovementComponent::VerifyServerMoveOld(float OldTimeStamp, float& OutDeltaTime)
{
	FNetworkPredictionData_Server_Character* ServerData = GetPredictionData_Server_Character();
	// Usually it arrived already: then its stamp is stale and nothing happens.
	if (!VerifyClientTimeStamp(OldTimeStamp, *ServerData))
	{
		return false;
	}
	APlayerController* PC = Cast<APlayerController>(CharacterOwner->GetController());
	if (PC != nullptr && !PC->NotifyServerReceivedClientData(CharacterOwner, OldTimeStamp))
	{
		return false;
	}
	OutDeltaTime = ServerData->GetServerMoveDeltaTime(OldTimeStamp, CharacterOwner->CustomTimeDilation);
	return true;
}

void UCharacterMovementComponent::ServerMove_PerformMovement(float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 MoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	if (!HasValidData() || !IsActive())
	{
		return;
	}
	FNetworkPredictionData_Server_Character* ServerData = GetPredictionData_Server_Character();
	if (!VerifyClientTimeStamp(TimeStamp, *ServerData))
	{
		return;
	}
	FVector Accel = InAccel;
	APlayerController* PC = Cast<APlayerController>(CharacterOwner->GetController());
	bool bServerReadyForClient = true;
	if (PC != nullptr)
	{
		bServerReadyForClient = PC->NotifyServerReceivedClientData(CharacterOwner, TimeStamp);
		if (!bServerReadyForClient)
		{
			Accel = FVector::ZeroVector;
		}
	}
	const float DeltaTime = ServerData->GetServerMoveDeltaTime(TimeStamp, CharacterOwner->CustomTimeDilation);
	ServerData->CurrentClientTimeStamp = TimeStamp;
	const UWorld* World = GetWorld();
	ServerData->ServerTimeStamp = World->GetTimeSeconds();
	ServerData->ServerTimeStampLastServerMove = ServerData->ServerTimeStamp;
	if (PC != nullptr)
	{
		FRotator ViewRot;
		ViewRot.Pitch = FRotator::DecompressAxisFromShort(static_cast<uint16>(View & 65535));
		ViewRot.Yaw = FRotator::DecompressAxisFromShort(static_cast<uint16>(View >> 16));
		ViewRot.Roll = FRotator::DecompressAxisFromByte(ClientRoll);
		PC->SetControlRotation(ViewRot);
	}
	if (!bServerReadyForClient)
	{
		return;
	}
	if (!World->IsPaused() && DeltaTime > 0.f)
	{
		if (PC != nullptr)
		{
			PC->UpdateRotation(DeltaTime);
		}
		MoveAutonomous(TimeStamp, DeltaTime, MoveFlags, Accel);
	}
	ServerMoveHandleClientError(TimeStamp, DeltaTime, Accel, ClientLoc, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
}

bool UCharacterMovementComponent::VerifyClientTimeStamp(float TimeStamp, FNetworkPredictionData_Server_Character& ServerData)
{
	bool bTimeStampResetDetected = false;
	if (!IsClientTimeStampValid(TimeStamp, ServerData, bTimeStampResetDetected))
	{
		return false;
	}
	// After the client's wrap its stamps count from the wrapped value.
	const float CurrentClientTimeStamp = bTimeStampResetDetected ? ServerData.CurrentClientTimeStamp - MinTimeBetweenTimeStampResets : ServerData.CurrentClientTimeStamp;
	if (!ProcessClientTimeStampForTimeDiscrepancy(TimeStamp - CurrentClientTimeStamp, ServerData))
	{
		return false;
	}
	if (bTimeStampResetDetected)
	{
		LastTimeStampResetServerTime = GetWorld()->GetTimeSeconds();
		ServerData.CurrentClientTimeStamp = CurrentClientTimeStamp;
	}
	return true;
}

bool UCharacterMovementComponent::ProcessClientTimeStampForTimeDiscrepancy(float ClientDelta, FNetworkPredictionData_Server_Character& ServerData)
{
	if (!bMovementTimeDiscrepancyDetection)
	{
		return true;
	}
	const double Now = GetWorld()->GetTimeSeconds();
	const double WallNow = FPlatformTime::Seconds();
	if (ServerData.TimeDiscrepancyServerTime < 0.0)
	{
		// The first move counted starts the comparison; it runs for at most MaxMoveDeltaTime.
		ServerData.TimeDiscrepancyServerTime = Now;
		ServerData.TimeDiscrepancyWallTime = WallNow;
		return true;
	}
	// The server's time is its world's, or the wall clock's where that ran further: a host whose
	// frames take longer than their fixed step (a loaded machine) falls behind real time, and a
	// client that keeps real time is no faster than real time. Tests step worlds faster than
	// real time, so there the world's time counts.
	const double ServerElapsed = FMath::Max(Now - ServerData.TimeDiscrepancyServerTime, WallNow - ServerData.TimeDiscrepancyWallTime);
	const float ServerDelta = static_cast<float>(ServerElapsed) * CharacterOwner->CustomTimeDilation * (1.f + MovementTimeDiscrepancyDriftAllowance);
	const float Discrepancy = ServerData.TimeDiscrepancy + ClientDelta - ServerDelta;
	if (Discrepancy > MovementTimeDiscrepancyMaxTimeMargin)
	{
		// Nothing of it counts: the next move is measured from the last one taken.
		WarnRefusedMove(ServerData.AheadOfClockWarning, FString::Printf(TEXT("its time would run %.3f s ahead of the host's clock"), Discrepancy));
		return false;
	}
	ServerData.TimeDiscrepancy = FMath::Max(Discrepancy, MovementTimeDiscrepancyMinTimeMargin);
	ServerData.TimeDiscrepancyServerTime = Now;
	ServerData.TimeDiscrepancyWallTime = WallNow;
	return true;
}

void UCharacterMovementComponent::WarnRefusedMove(FLogRateLimiter& Limiter, const FString& Reason) const
{
	const UWorld* World = GetWorld();
	UE_LOG_RATE_LIMITED(Limiter, World != nullptr ? World->GetRealTimeSeconds() : 0.0, LogNet, TEXT("%s refused a move of its client: %s"), *GetNameSafe(CharacterOwner),
		*Reason);
}

void UCharacterMovementComponent::WarnNonFiniteMove()
{
	if (FNetworkPredictionData_Server_Character* ServerData = GetPredictionData_Server_Character())
	{
		WarnRefusedMove(ServerData->NonFiniteMoveWarning, TEXT("a number in it is not finite"));
	}
}

bool UCharacterMovementComponent::IsClientTimeStampValid(float TimeStamp, const FNetworkPredictionData_Server_Character& ServerData, bool& bTimeStampResetDetected) const
{
	if (TimeStamp <= 0.f || !FMath::IsFinite(TimeStamp))
	{
		return false;
	}
	const float DeltaTimeStamp = TimeStamp - ServerData.CurrentClientTimeStamp;
	if (FMath::Abs(DeltaTimeStamp) > MinTimeBetweenTimeStampResets * 0.5f)
	{
		// A big drop is the client's wrap; a big rise is a move from before the wrap.
		bTimeStampResetDetected = true;
		if (DeltaTimeStamp < 0.f)
		{
			// A client may not wrap more often than the wrap time allows.
			return GetWorld()->GetTimeSeconds() - LastTimeStampResetServerTime >= MinTimeBetweenTimeStampResets * 0.5f || LastTimeStampResetServerTime == 0.0;
		}
		return false;
	}
	// Old or reordered moves, and deltas too small to move.
	return TimeStamp > ServerData.CurrentClientTimeStamp && DeltaTimeStamp >= MIN_TICK_TIME;
}

void UCharacterMovementComponent::MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel)
{
	if (!HasValidData())
	{
		return;
	}
	UpdateFromCompressedFlags(CompressedFlags);
	CharacterOwner->CheckJumpInput(DeltaTime);
	Acceleration = ConstrainInputAcceleration(NewAccel);
	const float MaxAccel = GetMaxAcceleration();
	Acceleration = MaxAccel < 1e-4f ? FVector::ZeroVector : Acceleration.GetClampedToMaxSize(MaxAccel);
	AnalogInputModifier = ComputeAnalogInputModifier();
	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FQuat OldRotation = UpdatedComponent->GetComponentQuat();
	PerformMovement(DeltaTime);
	if (!HasValidData())
	{
		return;
	}
	// The pose follows each move here, so animation events keep step with the moves.
	USkeletalMeshComponent* Mesh = CharacterOwner->GetMesh();
	if (!CharacterOwner->bClientUpdating && !CharacterOwner->IsPlayingRootMotion() && Mesh != nullptr)
	{
		TickCharacterPose(DeltaTime, true);
		Mesh->ConditionallyDispatchQueuedAnimEvents();
	}
	// The host's view of a remote client's character eases to the new place.
	if (CharacterOwner->GetRemoteRole() == ROLE_AutonomousProxy && IsNetMode(NM_ListenServer))
	{
		SmoothCorrection(OldLocation, OldRotation, UpdatedComponent->GetComponentLocation(), UpdatedComponent->GetComponentQuat());
	}
}

void UCharacterMovementComponent::UpdateFromCompressedFlags(uint32 Flags)
{
	if (CharacterOwner == nullptr)
	{
		return;
	}
	const bool bWasPressingJump = CharacterOwner->bPressedJump;
	CharacterOwner->bPressedJump = (Flags & FSavedMove_Character::FLAG_JumpPressed) != 0;
	bWantsToCrouch = (Flags & FSavedMove_Character::FLAG_WantsToCrouch) != 0;
	// The server sees the press begin and end as the client did.
	if (CharacterOwner->GetLocalRole() == ROLE_Authority)
	{
		if (CharacterOwner->bPressedJump && !bWasPressingJump)
		{
			CharacterOwner->Jump();
		}
		else if (!CharacterOwner->bPressedJump)
		{
			CharacterOwner->StopJumping();
		}
	}
}

void UCharacterMovementComponent::ServerMoveHandleClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& RelativeClientLoc, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	if (RelativeClientLoc == CharacterMovementNetworkingImpl::NoLocationCheck)
	{
		return;
	}
	FNetworkPredictionData_Server_Character* ServerData = GetPredictionData_Server_Character();
	FVector ClientLoc = RelativeClientLoc;
	if (MovementBaseUtility::UseRelativeLocation(ClientMovementBase))
	{
		ClientLoc = ClientMovementBase->GetComponentLocation() + RelativeClientLoc;
	}
	bool bClientAuthority = bServerAcceptClientAuthoritativePosition || bTransformIsClientAuthorative;
	if (bClientAuthority && !IsClientMovementModeGiven(ClientMovementMode))
	{
		// Its location is checked as anyone's, so the mode is corrected.
		WarnRefusedMove(ServerData->RefusedModeWarning, FString::Printf(TEXT("movement mode %d is none the host's state gives"), static_cast<int32>(ClientMovementMode)));
		bClientAuthority = false;
	}
	if (!bIgnoreClientMovementErrorChecksAndCorrection && !bClientAuthority
		&& ServerCheckClientError(ClientTimeStamp, DeltaTime, Accel, ClientLoc, RelativeClientLoc, ClientMovementBase, ClientBaseBoneName, ClientMovementMode))
	{
		UPrimitiveComponent* MovementBase = CharacterOwner->GetMovementBase();
		FClientAdjustment& Adjustment = ServerData->PendingAdjustment;
		Adjustment.NewVel = Velocity;
		Adjustment.NewBase = MovementBase;
		Adjustment.NewBaseBoneName = NAME_None;
		Adjustment.bBaseRelativePosition = MovementBaseUtility::UseRelativeLocation(MovementBase);
		Adjustment.NewLoc = Adjustment.bBaseRelativePosition ? UpdatedComponent->GetComponentLocation() - MovementBase->GetComponentLocation() : UpdatedComponent->GetComponentLocation();
		Adjustment.NewRot = UpdatedComponent->GetComponentRotation();
		Adjustment.DeltaTime = DeltaTime;
		Adjustment.TimeStamp = ClientTimeStamp;
		Adjustment.bAckGoodMove = false;
		Adjustment.MovementMode = PackNetworkMovementMode();
		ServerData->LastUpdateTime = GetWorld()->GetTimeSeconds();
	}
	else
	{
		if (bClientAuthority)
		{
			// The client decides where it is: take it, mode included.
			const FVector LocDiff = UpdatedComponent->GetComponentLocation() - ClientLoc;
			if (!LocDiff.IsZero() || ClientMovementMode != PackNetworkMovementMode())
			{
				UpdatedComponent->SetWorldLocation(ClientLoc, false);
				ApplyNetworkMovementMode(ClientMovementMode);
				CharacterOwner->SetBase(ClientMovementBase, ClientBaseBoneName);
				UpdateFloorFromAdjustment();
				LastUpdateLocation = UpdatedComponent->GetComponentLocation();
				LastUpdateRotation = UpdatedComponent->GetComponentQuat();
				LastUpdateVelocity = Velocity;
			}
		}
		// A good move; a correction queued this frame for an older move stands.
		if (ServerData->PendingAdjustment.TimeStamp <= 0.f || ServerData->PendingAdjustment.bAckGoodMove)
		{
			ServerData->PendingAdjustment.TimeStamp = ClientTimeStamp;
			ServerData->PendingAdjustment.bAckGoodMove = true;
		}
	}
	ServerData->bForceClientUpdate = false;
}

bool UCharacterMovementComponent::IsClientMovementModeGiven(uint8 ClientMovementMode) const
{
	TEnumAsByte<EMovementMode> Mode(MOVE_None);
	TEnumAsByte<EMovementMode> GroundMode(MOVE_None);
	uint8 CustomMode = 0;
	if (!UnpackNetworkMovementMode(ClientMovementMode, Mode, CustomMode, GroundMode))
	{
		return false;
	}
	// Walking off an edge and landing are the client's to see first; flying, swimming and the
	// custom modes come from the host's own logic.
	return ClientMovementMode == PackNetworkMovementMode() || Mode == MOVE_Walking || Mode == MOVE_NavWalking || Mode == MOVE_Falling;
}

bool UCharacterMovementComponent::ServerCheckClientError(float ClientTimeStamp, float DeltaTime, const FVector& Accel, const FVector& ClientWorldLocation, const FVector& RelativeClientLocation, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode)
{
	if (PackNetworkMovementMode() != ClientMovementMode)
	{
		return true;
	}
	const FVector LocDiff = UpdatedComponent->GetComponentLocation() - ClientWorldLocation;
	if (LocDiff.SizeSquared() > MaxPositionErrorSquared)
	{
		return true;
	}
	// Only dynamic bases travel; a static one the client stands on arrives as none.
	UPrimitiveComponent* ServerBase = CharacterOwner->GetMovementBase();
	UPrimitiveComponent* ComparedServerBase = MovementBaseUtility::IsDynamicBase(ServerBase) ? ServerBase : nullptr;
	return ComparedServerBase != ClientMovementBase;
}

void UCharacterMovementComponent::SendClientAdjustment()
{
	if (!HasValidData() || ServerPredictionData == nullptr)
	{
		return;
	}
	FNetworkPredictionData_Server_Character* ServerData = ServerPredictionData;
	FClientAdjustment& Adjustment = ServerData->PendingAdjustment;
	if (Adjustment.TimeStamp <= 0.f)
	{
		return;
	}
	const double CurrentTime = GetWorld()->GetTimeSeconds();
	if (Adjustment.bAckGoodMove)
	{
		if (ServerLastClientGoodMoveAckTime < 0.0 || CurrentTime - ServerLastClientGoodMoveAckTime > NetworkMinTimeBetweenClientAckGoodMoves)
		{
			ServerLastClientGoodMoveAckTime = CurrentTime;
			ClientAckGoodMove(Adjustment.TimeStamp);
		}
	}
	else if (ServerLastClientAdjustmentTime < 0.0 || CurrentTime - ServerLastClientAdjustmentTime > NetworkMinTimeBetweenClientAdjustments)
	{
		ServerLastClientAdjustmentTime = CurrentTime;
		UPrimitiveComponent* Base = Adjustment.NewBase.Get();
		// Only dynamic bases travel.
		UPrimitiveComponent* SentBase = MovementBaseUtility::IsDynamicBase(Base) ? Base : nullptr;
		if (!Adjustment.NewVel.IsZero())
		{
			ClientAdjustPosition(Adjustment.TimeStamp, Adjustment.NewLoc, Adjustment.NewVel, SentBase, Adjustment.NewBaseBoneName, SentBase != nullptr, Adjustment.bBaseRelativePosition, Adjustment.MovementMode);
		}
		else
		{
			ClientVeryShortAdjustPosition(Adjustment.TimeStamp, Adjustment.NewLoc, SentBase, Adjustment.NewBaseBoneName, SentBase != nullptr, Adjustment.bBaseRelativePosition, Adjustment.MovementMode);
		}
	}
	Adjustment.TimeStamp = 0.f;
	Adjustment.bAckGoodMove = false;
	ServerData->bForceClientUpdate = false;
}

uint8 UCharacterMovementComponent::PackNetworkMovementMode() const
{
	using namespace CharacterMovementNetworkingImpl;
	if (MovementMode != MOVE_Custom)
	{
		const uint8 GroundModeBit = GroundMovementMode == MOVE_Walking ? 0 : 1;
		return static_cast<uint8>(static_cast<uint8>(MovementMode.GetValue()) | (GroundModeBit << GroundShift));
	}
	return static_cast<uint8>(CustomMovementMode + CustomModeThr);
}

bool UCharacterMovementComponent::UnpackNetworkMovementMode(uint8 ReceivedMode, TEnumAsByte<EMovementMode>& OutMode, uint8& OutCustomMode, TEnumAsByte<EMovementMode>& OutGroundMode)
{
	using namespace CharacterMovementNetworkingImpl;
	if (ReceivedMode >= CustomModeThr)
	{
		OutMode = MOVE_Custom;
		OutCustomMode = static_cast<uint8>(ReceivedMode - CustomModeThr);
		OutGroundMode = MOVE_Walking;
		return true;
	}
	const uint8 Mode = ReceivedMode & ModeMask;
	// Seven is no mode: nothing valid unpacks to it.
	if (Mode >= MOVE_MAX)
	{
		return false;
	}
	OutMode = static_cast<EMovementMode>(Mode);
	OutCustomMode = 0;
	OutGroundMode = ((ReceivedMode >> GroundShift) & 1) == 0 ? MOVE_Walking : MOVE_NavWalking;
	return true;
}

void UCharacterMovementComponent::ApplyNetworkMovementMode(uint8 ReceivedMode)
{
	TEnumAsByte<EMovementMode> NetMovementMode(MOVE_None);
	TEnumAsByte<EMovementMode> NetGroundMode(MOVE_None);
	uint8 NetCustomMode = 0;
	if (!UnpackNetworkMovementMode(ReceivedMode, NetMovementMode, NetCustomMode, NetGroundMode))
	{
		return;
	}
	GroundMovementMode = NetGroundMode;
	SetMovementMode(NetMovementMode, NetCustomMode);
}
