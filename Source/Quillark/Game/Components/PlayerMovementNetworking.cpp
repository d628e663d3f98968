// The player's prediction over the engine's: the client sends each move at once with the extra
// record, and a move sent again (in case its packet was lost) with that move's own record, so a
// lost packet costs no correction: without it the host replayed the lost move with the record
// of the move before, another rotation, input and gravity. The host refuses a record with a
// non-finite number together with its move, and one whose claims its own state does not give
// (a gravity scale outside the jump's, pushes beyond the fastest ability over the moves' time);
// it processes at most one move call a frame (when the option is on), applies the record before
// the move and runs the whole move and its error check in one scoped update. A
// client-authoritative location is taken only when the character could have got there; the
// replay around a correction brackets the character's own state. The received movement mode may
// be ignored ("Disabler").

#include "Game/Components/PlayerMovementComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Components/NetworkPredictionData_Client_PlayerCharacter.h"
#include "Game/Components/PlayerMovementConsoleVariables.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "GameFramework/PlayerController.h"

namespace PlayerMovementNetworkingImpl
{
	// The engine's location of the first move of a dual call: it is not checked.
	const FVector NoLocationCheck(1.f, 2.f, 3.f);
}

FNetworkPredictionData_Client* UPlayerMovementComponent::GetPredictionData_Client() const
{
	if (ClientPredictionData == nullptr)
	{
		ClientPredictionData = new FNetworkPredictionData_Client_PlayerCharacter(*this);
	}
	return ClientPredictionData;
}

// ---- Client

void UPlayerMovementComponent::CallServerMove(const FSavedMove_Character* InNewMove, const FSavedMove_Character* InOldMove)
{
	const FSavedMove_PlayerCharacter* NewMove = static_cast<const FSavedMove_PlayerCharacter*>(InNewMove);
	if (NewMove == nullptr)
	{
		return;
	}
	uint32 NewYawPitch = 0;
	uint8 NewRoll = 0;
	NewMove->GetPackedAngles(NewYawPitch, NewRoll);
	UPrimitiveComponent* const Base = NewMove->EndBase.Get();
	const FName Bone = NewMove->EndBoneName;
	const FVector SendLocation = MovementBaseUtility::IsDynamicBase(Base) ? NewMove->SavedRelativeLocation : NewMove->SavedLocation;
	// The old important move, and the last call's moves in case that packet was lost.
	SendOldMoves(InOldMove);
	const FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	if (const FSavedMove_Character* PendingMove = ClientData != nullptr ? ClientData->PendingMove.Get() : nullptr)
	{
		uint32 OldYawPitch = 0;
		uint8 OldRoll = 0;
		PendingMove->GetPackedAngles(OldYawPitch, OldRoll);
		// The engine layer plays no root-motion montages, so no move carries one and the
		// hybrid call is never needed from this side; the host still serves it.
		ExtServerMoveDual(PendingMove->TimeStamp, PendingMove->Acceleration, PendingMove->GetCompressedFlags(), OldYawPitch, NewMove->TimeStamp,
			NewMove->Acceleration, SendLocation, NewMove->GetCompressedFlags(), NewRoll, NewYawPitch, Base, Bone, NewMove->EndPackedMovementMode,
			NewMove->ExtMoveData);
	}
	else
	{
		ExtServerMove(NewMove->TimeStamp, NewMove->Acceleration, SendLocation, NewMove->GetCompressedFlags(), NewRoll, NewYawPitch, Base, Bone,
			NewMove->EndPackedMovementMode, NewMove->ExtMoveData);
	}
	const APlayerController* PC = CharacterOwner != nullptr ? Cast<APlayerController>(CharacterOwner->GetController()) : nullptr;
	if (PC != nullptr && PC->PlayerCameraManager != nullptr && PC->PlayerCameraManager->bUseClientSideCameraUpdates)
	{
		PC->PlayerCameraManager->bShouldSendClientSideCameraUpdate = true;
	}
	// The move that just went out still said "client authority": now it may end.
	if (bPendingClientAuthorityClear)
	{
		bTransformIsClientAuthorative = false;
		bPendingClientAuthorityClear = false;
	}
}

void UPlayerMovementComponent::CallServerMoveOld(const FSavedMove_Character* InOldMove)
{
	const FSavedMove_PlayerCharacter* OldMove = static_cast<const FSavedMove_PlayerCharacter*>(InOldMove);
	ExtServerMoveOld(OldMove->TimeStamp, OldMove->Acceleration, OldMove->GetCompressedFlags(), ExtMoveRecordVersion, OldMove->ExtMoveData);
}

void UPlayerMovementComponent::ExtServerMove(float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	if (MovementBaseUtility::IsDynamicBase(ClientMovementBase))
	{
		ExtServerMoveWithBase(TimeStamp, InAccel, ClientLoc, CompressedMoveFlags, ViewRoll, ViewYawPitch, ClientMovementBase, ClientBaseBoneName, ClientMovementMode, ExtendedMoveData);
	}
	else
	{
		ExtServerMoveNoBase(TimeStamp, InAccel, ClientLoc, CompressedMoveFlags, ViewRoll, ViewYawPitch, ClientMovementMode, ExtendedMoveData);
	}
}

void UPlayerMovementComponent::ExtServerMoveDual(float TimeStamp0, const FVector& InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	if (MovementBaseUtility::IsDynamicBase(ClientMovementBase))
	{
		ExtServerMoveDualWithBase(TimeStamp0, InAccel0, PendingFlags, OldViewYawPitch, TimeStamp, InAccel, ClientLoc, NewFlags, ViewRoll, ViewYawPitch,
			ClientMovementBase, ClientBaseBoneName, ClientMovementMode, ExtendedMoveData);
	}
	else
	{
		ExtServerMoveDualNoBase(TimeStamp0, InAccel0, PendingFlags, OldViewYawPitch, TimeStamp, InAccel, ClientLoc, NewFlags, ViewRoll, ViewYawPitch,
			ClientMovementMode, ExtendedMoveData);
	}
}

void UPlayerMovementComponent::PrepareStateBeforeReplay()
{
	if (ABasePlayerCharacter* Player = GetBasePlayerOwner())
	{
		Player->PrepareStateBeforeReplay();
	}
}

void UPlayerMovementComponent::RestoreStateAfterReplay()
{
	if (ABasePlayerCharacter* Player = GetBasePlayerOwner())
	{
		Player->RestoreStateAfterReplay();
	}
}

// ---- Host

bool UPlayerMovementComponent::ShouldProcessServerMoveCall() const
{
	return !(PlayerMovementConsoleVariables::CVarSingleNetworkedCharacterUpdatePerFrame.GetValueOnGameThread() && LastServerMoveFrame == GFrameCounter);
}

void UPlayerMovementComponent::ExtServerMoveWithBase_Implementation(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	if (!ShouldProcessServerMoveCall())
	{
		return;
	}
	// A move with a number that is not finite is dropped whole, its record with it.
	if (!IsFiniteMove(TimeStamp, InAccel, ClientLoc) || !ExtendedMoveData.IsFinite())
	{
		WarnNonFiniteMove();
		return;
	}
	ServerMoveWithBase_Internal(TimeStamp, InAccel, ClientLoc, CompressedMoveFlags, ViewRoll, ViewYawPitch, ClientMovementBase, ClientBaseBoneName, ClientMovementMode, ExtendedMoveData);
	LastServerMoveFrame = GFrameCounter;
}

void UPlayerMovementComponent::ExtServerMoveNoBase_Implementation(float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 CompressedMoveFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	ExtServerMoveWithBase_Implementation(TimeStamp, InAccel, ClientLoc, CompressedMoveFlags, ViewRoll, ViewYawPitch, nullptr, NAME_None, ClientMovementMode, ExtendedMoveData);
}

void UPlayerMovementComponent::ExtServerMoveDualWithBase_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	ServerMoveDual_Internal(TimeStamp0, InAccel0, PendingFlags, OldViewYawPitch, TimeStamp, InAccel, ClientLoc, NewFlags, ViewRoll, ViewYawPitch, ClientMovementBase,
		ClientBaseBoneName, ClientMovementMode, ExtendedMoveData, false);
}

void UPlayerMovementComponent::ExtServerMoveDualNoBase_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	ExtServerMoveDualWithBase_Implementation(TimeStamp0, InAccel0, PendingFlags, OldViewYawPitch, TimeStamp, InAccel, ClientLoc, NewFlags, ViewRoll, ViewYawPitch,
		nullptr, NAME_None, ClientMovementMode, ExtendedMoveData);
}

void UPlayerMovementComponent::ExtServerMoveDualHybridRootMotion_Implementation(float TimeStamp0, FVector_NetQuantize10 InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, FVector_NetQuantize10 InAccel, FVector_NetQuantize100 ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	ServerMoveDual_Internal(TimeStamp0, InAccel0, PendingFlags, OldViewYawPitch, TimeStamp, InAccel, ClientLoc, NewFlags, ViewRoll, ViewYawPitch, ClientMovementBase,
		ClientBaseBoneName, ClientMovementMode, ExtendedMoveData, true);
}

void UPlayerMovementComponent::ServerMoveDual_Internal(float TimeStamp0, const FVector& InAccel0, uint32 PendingFlags, uint32 OldViewYawPitch, float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 NewFlags, uint8 ViewRoll, uint32 ViewYawPitch, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData, bool bHybridRootMotion)
{
	using namespace PlayerMovementNetworkingImpl;
	if (!ShouldProcessServerMoveCall())
	{
		return;
	}
	// Both halves or neither.
	if (!IsFiniteMove(TimeStamp0, InAccel0, FVector::ZeroVector) || !IsFiniteMove(TimeStamp, InAccel, ClientLoc) || !ExtendedMoveData.IsFinite())
	{
		WarnNonFiniteMove();
		return;
	}
	if (bHybridRootMotion && CharacterOwner != nullptr)
	{
		CharacterOwner->bServerMoveIgnoreRootMotion = CharacterOwner->IsPlayingNetworkedRootMotionMontage();
	}
	ServerMoveWithBase_Internal(TimeStamp0, InAccel0, NoLocationCheck, PendingFlags, ViewRoll, OldViewYawPitch, ClientMovementBase, ClientBaseBoneName, ClientMovementMode, ExtendedMoveData);
	if (bHybridRootMotion && CharacterOwner != nullptr)
	{
		CharacterOwner->bServerMoveIgnoreRootMotion = false;
	}
	ServerMoveWithBase_Internal(TimeStamp, InAccel, ClientLoc, NewFlags, ViewRoll, ViewYawPitch, ClientMovementBase, ClientBaseBoneName, ClientMovementMode, ExtendedMoveData);
	LastServerMoveFrame = GFrameCounter;
}

void UPlayerMovementComponent::ServerMoveWithBase_Internal(float TimeStamp, const FVector& InAccel, const FVector& ClientLoc, uint32 MoveFlags, uint8 ClientRoll, uint32 View, UPrimitiveComponent* ClientMovementBase, FName ClientBaseBoneName, uint8 ClientMovementMode, const FPlayerCharacterExtMoveData& ExtendedMoveData)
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
	const bool bServerReadyForClient = PC == nullptr || PC->NotifyServerReceivedClientData(CharacterOwner, TimeStamp);
	if (!bServerReadyForClient)
	{
		Accel = FVector::ZeroVector;
	}
	const UWorld* World = GetWorld();
	const float DeltaTime = ServerData->GetServerMoveDeltaTime(TimeStamp, CharacterOwner->CustomTimeDilation);
	ServerData->CurrentClientTimeStamp = TimeStamp;
	if (!TakeExtMoveDataClaims(ExtendedMoveData, DeltaTime))
	{
		// Its time passes with nothing of it performed; the moves that follow correct the client.
		return;
	}
	ServerData->ServerTimeStamp = World->GetTimeSeconds();
	ServerData->ServerTimeStampLastServerMove = ServerData->ServerTimeStamp;
	if (PC != nullptr)
	{
		FRotator ViewRot;
		ViewRot.Pitch = FRotator::DecompressAxisFromShort(static_cast<uint16>(View & 0xFFFF));
		ViewRot.Yaw = FRotator::DecompressAxisFromShort(static_cast<uint16>(View >> 16));
		ViewRot.Roll = FRotator::DecompressAxisFromByte(ClientRoll);
		PC->SetControlRotation(ViewRot);
	}
	if (!bServerReadyForClient)
	{
		return;
	}
	// A client still in the biome the host left moves over floor the host no longer has: its
	// character waits at its arrival anchor, uncorrected, until the client's own teleport.
	if (const APlayerCharacter* Player = Cast<APlayerCharacter>(CharacterOwner); Player != nullptr && Player->IsHeldForClientArrival())
	{
		return;
	}
	// The move and its check in one scope: overlaps are updated once, at its end.
	const bool bDeferred = PlayerMovementConsoleVariables::CVarClientLongScopedMovement.GetValueOnGameThread() && bEnableScopedMovementUpdates;
	FScopedMovementUpdate ScopedMovement(UpdatedComponent, bDeferred ? EScopedUpdate::DeferredUpdates : EScopedUpdate::ImmediateUpdates);
	if (!World->IsPaused() && DeltaTime > 0.f)
	{
		if (PC != nullptr && !PlayerMovementConsoleVariables::CVarSkipClientControllerUpdateRotation.GetValueOnGameThread())
		{
			PC->UpdateRotation(DeltaTime);
		}
		if (ABasePlayerCharacter* Player = GetBasePlayerOwner())
		{
			Player->ApplyExtMoveData(ExtendedMoveData);
		}
	}
	const FVector LocationBeforeMove = UpdatedComponent->GetComponentLocation();
	const float SpeedBeforeMove = Velocity.Size();
	if (!World->IsPaused() && DeltaTime > 0.f)
	{
		MoveAutonomous(TimeStamp, DeltaTime, MoveFlags, Accel);
	}
	if (!HasValidData())
	{
		return;
	}
	// The switch is the client's to set: a location it could not have reached is checked as usual.
	const bool bClientAuthority = bTransformIsClientAuthorative;
	if (bClientAuthority && ClientLoc != PlayerMovementNetworkingImpl::NoLocationCheck)
	{
		FVector ClientWorldLoc = ClientLoc;
		if (MovementBaseUtility::UseRelativeLocation(ClientMovementBase))
		{
			ClientWorldLoc += ClientMovementBase->GetComponentLocation();
		}
		const float Speed = FMath::Max3(GetMaxSpeed(), SpeedBeforeMove, Velocity.Size());
		if (FVector::Dist(LocationBeforeMove, ClientWorldLoc) > Speed * DeltaTime + ClientAuthorityQuantisationMargin)
		{
			bTransformIsClientAuthorative = false;
		}
	}
	ServerMoveHandleClientError(TimeStamp, DeltaTime, Accel, ClientLoc, ClientMovementBase, ClientBaseBoneName, ClientMovementMode);
	bTransformIsClientAuthorative = bClientAuthority;
}

void UPlayerMovementComponent::ExtServerMoveOld_Implementation(float OldTimeStamp, FVector_NetQuantize10 OldAccel, uint32 OldMoveFlags, uint8 RecordVersion, const FPlayerCharacterExtMoveData& ExtendedMoveData)
{
	if (!HasValidData() || !IsActive())
	{
		return;
	}
	if (!IsFiniteMove(OldTimeStamp, OldAccel, FVector::ZeroVector) || !ExtendedMoveData.IsFinite())
	{
		WarnNonFiniteMove();
		return;
	}
	if (RecordVersion != ExtMoveRecordVersion)
	{
		WarnRefusedMove(RefusedRecordVersionWarning, FString::Printf(TEXT("its record is of version %d, not %d"), static_cast<int32>(RecordVersion), static_cast<int32>(ExtMoveRecordVersion)));
		return;
	}
	float DeltaTime = 0.f;
	if (!VerifyServerMoveOld(OldTimeStamp, DeltaTime))
	{
		return;
	}
	GetPredictionData_Server_Character()->CurrentClientTimeStamp = OldTimeStamp;
	if (!TakeExtMoveDataClaims(ExtendedMoveData, DeltaTime))
	{
		return;
	}
	if (ABasePlayerCharacter* Player = GetBasePlayerOwner())
	{
		Player->ApplyExtMoveData(ExtendedMoveData);
	}
	MoveAutonomous(OldTimeStamp, DeltaTime, OldMoveFlags, OldAccel);
}

float UPlayerMovementComponent::GetFastestAbilitySpeed() const
{
	// Without settings of its own the dash has the defaults' speed.
	float Fastest = 0.f;
	const APlayerCharacter* Player = GetPlayerOwner();
	const UDashAbilityComponent* Dash = Player != nullptr ? Player->DashAbilityComponent : nullptr;
	if (IsValid(Dash))
	{
		const UDashSettingsData* const AllSettings[] = {Dash->BasicSettings, Dash->PhasingSettings, Dash->GetCurrentSettings()};
		for (const UDashSettingsData* Settings : AllSettings)
		{
			Fastest = Settings != nullptr ? FMath::Max(Fastest, Settings->DashSpeed) : Fastest;
		}
	}
	return Fastest > 0.f ? Fastest : GetDefault<UDashSettingsData>()->DashSpeed;
}

bool UPlayerMovementComponent::TakeExtMoveDataClaims(const FPlayerCharacterExtMoveData& ExtendedMoveData, float DeltaTime)
{
	if (const APlayerCharacter* Player = GetPlayerOwner())
	{
		float MinScale = 0.f;
		float MaxScale = 0.f;
		Player->GetGravityScaleRange(MinScale, MaxScale);
		const float Scale = ExtendedMoveData.ActiveGravityScale;
		const bool bHeld = IsHeldGravityScale(*Player, Scale, DeltaTime);
		if (!bHeld && (Scale < MinScale || Scale > MaxScale))
		{
			WarnRefusedMove(RefusedGravityWarning, FString::Printf(TEXT("gravity scale %f is outside the %f to %f its state gives"), Scale, MinScale, MaxScale));
			return false;
		}
		HeldGravityScale = Scale;
	}
	// The budget refills over the moves' time and holds at most one move's longest push.
	const float Cap = APlayerCharacter::MaxWorldOffsetPerMove;
	WorldOffsetBudget = bWorldOffsetBudgetStarted ? FMath::Min(Cap, WorldOffsetBudget + GetFastestAbilitySpeed() * FMath::Max(DeltaTime, 0.f)) : Cap;
	bWorldOffsetBudgetStarted = true;
	if (!APlayerCharacter::IsPush(ExtendedMoveData.ActorWorldOffset))
	{
		return true;
	}
	const float Push = ExtendedMoveData.ActorWorldOffset.Size();
	if (Push > WorldOffsetBudget)
	{
		WarnRefusedMove(RefusedWorldOffsetWarning, FString::Printf(TEXT("a push of %f is beyond the %f its abilities cover in the time"), Push, WorldOffsetBudget));
		return false;
	}
	WorldOffsetBudget -= Push;
	return true;
}

bool UPlayerMovementComponent::IsHeldGravityScale(const APlayerCharacter& Player, float Scale, float DeltaTime)
{
	// Long enough for the moves a client sends before the first one its new state shaped.
	constexpr float HeldScaleMoveTime = 0.25f;
	if (!bHeldGravityScaleKnown)
	{
		// Before any record the host's copy still has the scale the character spawned with.
		HeldGravityScale = Player.ActiveGravityScale;
		HeldGravityScaleTimeLeft = HeldScaleMoveTime;
		bHeldGravityScaleKnown = true;
	}
	if (MovementMode == MOVE_None)
	{
		HeldGravityScaleTimeLeft = HeldScaleMoveTime;
	}
	else
	{
		HeldGravityScaleTimeLeft = FMath::Max(0.f, HeldGravityScaleTimeLeft - FMath::Max(DeltaTime, 0.f));
	}
	return (MovementMode == MOVE_None || HeldGravityScaleTimeLeft > 0.f) && FMath::IsNearlyEqual(Scale, HeldGravityScale);
}

void UPlayerMovementComponent::MoveAutonomous(float ClientTimeStamp, float DeltaTime, uint32 CompressedFlags, const FVector& NewAccel)
{
	if (!HasValidData())
	{
		return;
	}
	UpdateFromCompressedFlags(CompressedFlags);
	CharacterOwner->CheckJumpInput(DeltaTime);
	const float MaxAccel = GetMaxAcceleration();
	Acceleration = MaxAccel < 1e-4f ? FVector::ZeroVector : ConstrainInputAcceleration(NewAccel).GetClampedToMaxSize(MaxAccel);
	AnalogInputModifier = ComputeAnalogInputModifier();
	const FVector OldLocation = UpdatedComponent->GetComponentLocation();
	const FQuat OldRotation = UpdatedComponent->GetComponentQuat();
	PerformMovement(DeltaTime);
	if (!HasValidData())
	{
		return;
	}
	// Only the pose tick that is the mesh's sole one, so two updates never compete.
	USkeletalMeshComponent* Mesh = CharacterOwner->GetMesh();
	if (!CharacterOwner->bClientUpdating && !CharacterOwner->IsPlayingRootMotion() && Mesh != nullptr
		&& (!PlayerMovementConsoleVariables::CVarAutonomousPoseTickFix.GetValueOnGameThread() || Mesh->bOnlyAllowAutonomousTickPose))
	{
		TickCharacterPose(DeltaTime, !PlayerMovementConsoleVariables::CVarClientParallelUpdateAnimation.GetValueOnGameThread());
		Mesh->ConditionallyDispatchQueuedAnimEvents();
	}
	if (CharacterOwner->GetRemoteRole() == ROLE_AutonomousProxy && IsNetMode(NM_ListenServer))
	{
		SmoothCorrection(OldLocation, OldRotation, UpdatedComponent->GetComponentLocation(), UpdatedComponent->GetComponentQuat());
	}
}

void UPlayerMovementComponent::UpdateFromCompressedFlags(uint32 Flags)
{
	Super::UpdateFromCompressedFlags(Flags);
	if (ABasePlayerCharacter* Player = GetBasePlayerOwner())
	{
		Player->ApplyMoveFlags(Flags);
	}
}

void UPlayerMovementComponent::ApplyNetworkMovementMode(uint8 ReceivedMode)
{
	const int32 Disabler = PlayerMovementConsoleVariables::CVarNetworkMovementModeDisabler.GetValueOnGameThread();
	if (Disabler == 1 && MovementMode == MOVE_Falling)
	{
		// The local fall lands by itself, so its landing is noticed.
		TEnumAsByte<EMovementMode> NetMode(MOVE_None);
		TEnumAsByte<EMovementMode> NetGroundMode(MOVE_None);
		uint8 NetCustomMode = 0;
		if (UnpackNetworkMovementMode(ReceivedMode, NetMode, NetCustomMode, NetGroundMode) && (NetMode == MOVE_Walking || NetMode == MOVE_NavWalking))
		{
			return;
		}
	}
	else if (Disabler == 2 && MovementMode != MOVE_None && !bLocalSimulationIsAuthorative)
	{
		return;
	}
	Super::ApplyNetworkMovementMode(ReceivedMode);
}
