#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Dash.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/DashSettingsData.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"
#include "Net/NetPairTest.h"
#include "PlayerTestTypes.h"

#include <limits>

namespace
{
	using EDirection = FInProcessNetLink::EDirection;
	const FVector RunInput(1.f, 0.f, 0.f);

	/*
	 * A listen server and its joined client, each with the player character, on one floor. The
	 * client's own character runs through its real input: the forward key held on the client's
	 * player input. The host's frame counter advances once a host frame, as the host loop does,
	 * for the single-update guard.
	 */
	class FPlayerPredictionCoopTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("PlayerPrediction");
			InOptions.GameModeClass = APlayerTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UPlayerTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UPlayerTestGameInstance::StaticClass();
		}

		virtual void SetUp() override
		{
			LoadPlayerTestConfig();
			BeforePeerTick = [](bool bServer) {
				if (bServer)
				{
					++GFrameCounter;
				}
			};
			FNetPairTest::SetUp();
			if (HasFatalFailure())
			{
				return;
			}
			AGameMode* GameMode = ServerWorld->GetAuthGameMode<AGameMode>();
			if (!GameMode->HasMatchStarted())
			{
				GameMode->StartMatch();
			}
			ASSERT_TRUE(StepUntil([&] {
				return HostOnServer() != nullptr && ClientOnServer() != nullptr && ClientOnClient() != nullptr && ClientOnClient()->IsLocallyControlled()
					&& ClientOnClient()->HasBeenLocallyControlled();
			}));
			for (UWorld* World : {ServerWorld, ClientWorld})
			{
				APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(8000.f, 8000.f, 50.f));
			}
			HostOnServer()->DisableInput(nullptr);
			ClientPC()->PlayerInput->AxisMappings.Add(FInputAxisKeyMapping(TEXT("MoveForward"), FKey(TEXT("W")), 1.f));
			HostOnServer()->SetActorLocation(FVector(0.f, 4000.f, 150.f), false, nullptr, ETeleportType::TeleportPhysics);
			ClientOnServer()->SetActorLocation(FVector(0.f, 0.f, 150.f), false, nullptr, ETeleportType::TeleportPhysics);
			Step(90);
			ASSERT_TRUE(ServerMove()->IsMovingOnGround());
			ASSERT_TRUE(ClientMove()->IsMovingOnGround());
			ASSERT_LT(Divergence(), 1.f);
		}

		APlayerTestCharacter* HostOnServer() const { return HostPC() != nullptr ? HostPC()->GetPawn<APlayerTestCharacter>() : nullptr; }
		APlayerTestCharacter* ClientOnServer() const { return ServerSidePC() != nullptr ? ServerSidePC()->GetPawn<APlayerTestCharacter>() : nullptr; }
		APlayerTestCharacter* ClientOnClient() const { return ClientPC() != nullptr ? ClientPC()->GetPawn<APlayerTestCharacter>() : nullptr; }
		// The client's character where it is controlled, and as the host has it.
		APlayerTestCharacter* Own() const { return ClientOnClient(); }
		APlayerTestCharacter* Remote() const { return ClientOnServer(); }
		UPlayerMovementComponent* ClientMove() const { return Cast<UPlayerMovementComponent>(Own()->GetCharacterMovement()); }
		UPlayerMovementComponent* ServerMove() const { return Cast<UPlayerMovementComponent>(Remote()->GetCharacterMovement()); }
		float Divergence() const { return FVector::Dist(Own()->GetActorLocation(), Remote()->GetActorLocation()); }

		// Frames with the forward key held (world +X at the start's view), or released.
		void Run(int32 Frames, bool bForward = true)
		{
			if (bForward != bForwardHeld)
			{
				ClientPC()->InputKey(FKey(TEXT("W")), bForward ? IE_Pressed : IE_Released, bForward ? 1.f : 0.f, false);
				bForwardHeld = bForward;
			}
			Step(Frames);
		}

		bool bForwardHeld = false;

		// A link as across the internet: 100 ms each way, one packet in ten lost.
		void MakeLinkLossy()
		{
			Link->SetDelayFrames(EDirection::ToServer, 6);
			Link->SetDelayFrames(EDirection::ToClient, 6);
			Link->DropFilter = [Count = 0](EDirection, const TArray<uint8>&) mutable { return ++Count % 10 == 0; };
		}

		int32 CountHook(const APlayerTestCharacter* Character, const TCHAR* Name) const
		{
			return Character->HookCalls.FilterByPredicate([Name](const FName& Call) { return Call == FName(Name); }).Num();
		}

		// The recorded calls with runs of one name folded into one.
		static TArray<FName> Folded(const TArray<FName>& Calls)
		{
			TArray<FName> Result;
			for (const FName& Call : Calls)
			{
				if (Result.IsEmpty() || Result.Last() != Call)
				{
					Result.Add(Call);
				}
			}
			return Result;
		}

		static TArray<FName> Names(std::initializer_list<const TCHAR*> List)
		{
			TArray<FName> Result;
			for (const TCHAR* Name : List)
			{
				Result.Add(FName(Name));
			}
			return Result;
		}

		void GrantDashOnHost()
		{
			for (APlayerTestCharacter* Character : {Own(), Remote()})
			{
				Character->DashAbilityComponent->BasicSettings = NewObject<UDashSettingsData>(GetTransientPackage());
			}
			FCorvainGameplayAbilityBindInfo Info;
			Info.GameplayAbilityClass = UGameplayAbility_Dash::StaticClass();
			Info.AbilityLevel = 1;
			ASSERT_TRUE(UCorvainAbilitySystemComponent::GrantGameplayAbility(Remote()->AbilitySystemComponent, Info));
			ASSERT_TRUE(StepUntil([&] { return Own()->DashAbilityComponent->GetDashLevel() == 1 && Own()->DashAbilityComponent->GetCharges() > 0; }));
		}

		// Host: one move call as a client would send it, a frame after the last.
		void SendMove(const FVector& Accel, const FPlayerCharacterExtMoveData& Record)
		{
			FNetworkPredictionData_Server_Character* Data = ServerMove()->GetPredictionData_Server_Character();
			++GFrameCounter;
			ServerMove()->ExtServerMoveNoBase_Implementation(Data->CurrentClientTimeStamp + 1.f / 60.f, Accel, Remote()->GetActorLocation(), 0, 0, 0,
				ServerMove()->PackNetworkMovementMode(), Record);
		}
	};
}

TEST_F(FPlayerPredictionCoopTest, TheHooksRunInTheirOrderWhenAMoveIsMadeReceivedAndReplayed)
{
	Run(10);
	Own()->bRecordHooks = true;
	Remote()->bRecordHooks = true;
	Run(1);
	// The saved move also asks the speed while it records the move; the order of the hooks is that of the others.
	TArray<FName> Made = Folded(Own()->HookCalls);
	const int32 SavedMoveQuery = Made.IndexOfByKey(FName(TEXT("GetCharacterMaxSpeed")));
	ASSERT_NE(SavedMoveQuery, INDEX_NONE);
	Made.RemoveAt(SavedMoveQuery);
	ASSERT_GE(Made.Num(), 5);
	EXPECT_EQ(TArray<FName>(Made.GetData(), 5),
		Names({TEXT("StoreMoveState"), TEXT("StoreExtMoveData"), TEXT("UpdateStateBeforeMovement"), TEXT("GetCharacterMaxSpeed"), TEXT("PostCharacterMovementUpdate")}));
	Run(1);
	const TArray<FName> Received = Folded(Remote()->HookCalls);
	ASSERT_GE(Received.Num(), 5);
	EXPECT_EQ(TArray<FName>(Received.GetData(), 5),
		Names({TEXT("ApplyExtMoveData"), TEXT("ApplyMoveFlags"), TEXT("UpdateStateBeforeMovement"), TEXT("GetCharacterMaxSpeed"), TEXT("PostCharacterMovementUpdate")}));

	// A host teleport: one correction, replayed between one prepare and one restore.
	Remote()->SetActorLocation(Remote()->GetActorLocation() + FVector(0.f, 300.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	Own()->HookCalls.Reset();
	Run(6);
	ASSERT_EQ(CountHook(Own(), TEXT("PrepareStateBeforeReplay")), 1);
	EXPECT_EQ(CountHook(Own(), TEXT("RestoreStateAfterReplay")), 1);
	const TArray<FName> Calls = Folded(Own()->HookCalls);
	const int32 Prepare = Calls.IndexOfByKey(FName(TEXT("PrepareStateBeforeReplay")));
	const int32 Restore = Calls.IndexOfByKey(FName(TEXT("RestoreStateAfterReplay")));
	ASSERT_LT(Prepare + 5, Restore) << "at least one move replayed in between";
	EXPECT_EQ(TArray<FName>(Calls.GetData() + Prepare + 1, 4),
		Names({TEXT("ApplyMoveState"), TEXT("ApplyMoveFlags"), TEXT("UpdateStateBeforeMovement"), TEXT("GetCharacterMaxSpeed")}));
	EXPECT_EQ(Calls[Restore - 1], FName(TEXT("PostCharacterMovementUpdate")));
	EXPECT_FALSE(Own()->bClientUpdating);
}

TEST_F(FPlayerPredictionCoopTest, AReplayLeavesTheLiveSprintWishAndHazardStateAsTheyWere)
{
	Own()->bRecordHooks = true;
	Run(20);
	// Every saved move says "no sprint, no hazard"; the live state says otherwise when the correction
	// replays them.
	Own()->OnReplayStarting = [this] {
		Own()->bWantsToSprint = true;
		Own()->bIsAffectedByHazard = true;
	};
	Remote()->SetActorLocation(Remote()->GetActorLocation() + FVector(0.f, 300.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	ASSERT_TRUE(StepUntil([&] { return CountHook(Own(), TEXT("RestoreStateAfterReplay")) > 0; }, 10));
	EXPECT_TRUE(Own()->bSprintWishAfterReplay);
	EXPECT_TRUE(Own()->bAffectedByHazardAfterReplay);
	EXPECT_GE(CountHook(Own(), TEXT("ApplyMoveState")), 1) << "the replayed moves put their own state in while they ran";
}

TEST_F(FPlayerPredictionCoopTest, TheHostFollowsTheClientsSprintWishCameraAimAndInputFromItsMoves)
{
	Run(60);
	Own()->bWantsToSprint = true;
	float FastestOnHost = 0.f;
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		Run(1);
		FastestOnHost = FMath::Max(FastestOnHost, Remote()->GetCharacterMovement()->Velocity.Size2D());
	}
	EXPECT_TRUE(Remote()->bWantsToSprint);
	EXPECT_TRUE(Remote()->IsSprinting()) << "the host runs its own sprint update from the client's wish";
	EXPECT_GT(FastestOnHost, Remote()->AbilitySystemComponent->GetSet<UPlayerAttributeSet>()->GetSmoothedRunMaxSpeed() + 1.f);
	// The client traces its aim every frame; the host holds the client's trace of the last move it
	// received, at most a frame or two of running behind.
	const float RunBehind = 2.f * Remote()->GetCharacterMovement()->GetMaxSpeed() / 30.f;
	EXPECT_FALSE(Own()->AimingTraceEndLocation.IsNearlyZero());
	EXPECT_LT(FVector::Dist(Remote()->AimingTraceHitLocation, Own()->AimingTraceHitLocation), RunBehind);
	EXPECT_LT(FVector::Dist(Remote()->AimingTraceStartLocation, Own()->AimingTraceStartLocation), RunBehind);
	EXPECT_LT(FVector::Dist(Remote()->AimingTraceEndLocation, Own()->AimingTraceEndLocation), RunBehind);
	EXPECT_EQ(Remote()->MovementInputWorldSpace, RunInput);
	FVector Camera;
	FRotator CameraRotation;
	Own()->GetCameraTransform(Camera, CameraRotation);
	EXPECT_LT(FVector::Dist(Remote()->RemoteCameraLocation, Camera), RunBehind) << "the camera runs with the character";
	EXPECT_EQ(Remote()->RemoteCameraRotation, CameraRotation);

	Own()->bWantsToSprint = false;
	Run(60);
	EXPECT_FALSE(Remote()->bWantsToSprint);
	EXPECT_FALSE(Remote()->IsSprinting());
	Run(60, false);
	EXPECT_LT(Divergence(), 1.f);
}

TEST_F(FPlayerPredictionCoopTest, HostileRecordsChangeNothingBeyondWhatTheHostAllows)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// The fall gravity the host's own jump state gives the character.
	const float Gravity = Remote()->CurrentGravityScale;
	Remote()->ActiveGravityScale = Gravity;
	Remote()->RemoteCameraLocation = FVector(7.f, 8.f, 9.f);
	struct FRow
	{
		const TCHAR* Name;
		TFunction<void(FPlayerCharacterExtMoveData&)> Make;
	};
	const FRow Rows[] = {
		{TEXT("negative gravity"), [](FPlayerCharacterExtMoveData& R) { R.ActiveGravityScale = -3.f; }},
		{TEXT("a hover's gravity outside a jump"), [](FPlayerCharacterExtMoveData& R) { R.ActiveGravityScale = 0.1f; }},
		{TEXT("a push longer than one move may carry"), [](FPlayerCharacterExtMoveData& R) { R.ActorWorldOffset = FVector(0.f, 20000.f, 0.f); }},
		{TEXT("infinite gravity"), [](FPlayerCharacterExtMoveData& R) { R.ActiveGravityScale = std::numeric_limits<float>::infinity(); }},
		{TEXT("camera not a number"), [NaN](FPlayerCharacterExtMoveData& R) { R.CameraLocation.X = NaN; }},
		{TEXT("offset not a number"), [NaN](FPlayerCharacterExtMoveData& R) { R.ActorWorldOffset = FVector(NaN, 100.f, 0.f); }},
		{TEXT("client authority the host never gave"), [](FPlayerCharacterExtMoveData& R) { R.TransformIsClientAuthorative = true; }},
	};
	for (const FRow& Row : Rows)
	{
		FPlayerCharacterExtMoveData Record;
		Record.ActiveGravityScale = Gravity;
		Record.CameraLocation = FVector(7.f, 8.f, 9.f);
		Record.MoveInputInWorldSpace = Remote()->MovementInputWorldSpace;
		Row.Make(Record);
		const FVector Before = Remote()->GetActorLocation();
		SendMove(FVector::ZeroVector, Record);
		EXPECT_EQ(Remote()->ActiveGravityScale, Gravity) << Row.Name;
		EXPECT_EQ(Remote()->RemoteCameraLocation, FVector(7.f, 8.f, 9.f)) << Row.Name;
		EXPECT_LT(FVector::Dist(Remote()->GetActorLocation(), Before), 1.f) << Row.Name;
		EXPECT_FALSE(ServerMove()->bTransformIsClientAuthorative) << Row.Name;
	}

	// Pushes go through as far as the fastest ability covers in the moves' time: a second of
	// moves that each push a move's longest push moves the host by a dash's second at most.
	FPlayerCharacterExtMoveData Push;
	Push.ActiveGravityScale = Gravity;
	Push.ActorWorldOffset = FVector(0.f, APlayerCharacter::MaxWorldOffsetPerMove, 0.f);
	const FVector Before = Remote()->GetActorLocation();
	for (int32 Move = 0; Move < 60; ++Move)
	{
		SendMove(FVector::ZeroVector, Push);
		Step();
	}
	const float Pushed = Remote()->GetActorLocation().Y - Before.Y;
	EXPECT_GE(Pushed, APlayerCharacter::MaxWorldOffsetPerMove - 1.f) << "the first push is taken";
	EXPECT_LE(Pushed, APlayerCharacter::MaxWorldOffsetPerMove + 3000.f + 1.f) << "then no faster than a dash";

	// Once the host allows client authority for this character, the record's switch is taken.
	Remote()->SetClientMovementAuthority(true);
	FPlayerCharacterExtMoveData Allowed;
	Allowed.ActiveGravityScale = Gravity;
	Allowed.TransformIsClientAuthorative = true;
	SendMove(FVector::ZeroVector, Allowed);
	EXPECT_TRUE(ServerMove()->bTransformIsClientAuthorative);
}

TEST_F(FPlayerPredictionCoopTest, TenSecondsOfRunningSprintingAndJumpingOverALossyLinkCostAtMostOneCorrectionPerTenLostPackets)
{
	// A move sent again goes with its own record, so the host replays a lost move with the
	// rotation, input and gravity it was made with, not with those of the move before it.
	Own()->bRecordHooks = true;
	MakeLinkLossy();
	const int32 LostBefore = Link->GetDroppedCount(EDirection::ToServer);
	Own()->HookCalls.Reset();
	for (int32 Frame = 0; Frame < 600; ++Frame)
	{
		const int32 Second = Frame / 60;
		Own()->bWantsToSprint = Second >= 3 && Second < 7;
		// Full jumps and taps, whose short-jump gravity the record carries.
		if (Frame % 90 == 45)
		{
			Own()->RequestJump();
		}
		else if (Frame % 90 == (Frame % 180 < 90 ? 51 : 75))
		{
			Own()->RequestJumpStop();
		}
		// Sharp turns every half second: the turn angle of the record's input sets the acceleration.
		if (Frame % 30 == 0)
		{
			ClientPC()->AddYawInput(40.f);
		}
		Run(1);
	}
	Own()->bWantsToSprint = false;
	Run(60, false);
	Step(30);
	const int32 Lost = Link->GetDroppedCount(EDirection::ToServer) - LostBefore;
	const int32 Corrections = CountHook(Own(), TEXT("PrepareStateBeforeReplay"));
	EXPECT_GT(Lost, 30);
	EXPECT_LE(Corrections * 10, Lost) << Corrections << " corrections for " << Lost << " lost packets";
	// Within the error the host lets stand.
	EXPECT_LT(Divergence(), FMath::Sqrt(ServerMove()->MaxPositionErrorSquared));
}

TEST_F(FPlayerPredictionCoopTest, ADashPredictedOverALossyLinkEndsWhereTheHostHasItAtTheCostOfOneCorrectionAtMost)
{
	GrantDashOnHost();
	Own()->bRecordHooks = true;
	// The same run twice over the same lossy link, the second time with a tapped dash. Each move
	// call carries the last call's moves again, so the host runs every frame the client made, the
	// dash's too: the dash costs one correction at most. A lost move still runs on the host with
	// the record of the move before it, so where that record changes (the released key in the
	// first run) the run may cost some.
	int32 Corrections[2] = {0, 0};
	for (const bool bDash : {false, true})
	{
		MakeLinkLossy();
		Run(120);
		Own()->HookCalls.Reset();
		UDashAbilityComponent* Dash = Own()->DashAbilityComponent;
		const float StartX = Own()->GetActorLocation().X;
		if (bDash)
		{
			Dash->RequestStart(1, false, true);
			ASSERT_TRUE(Dash->IsDashing());
		}
		for (int32 Frame = 0; Frame < 60; ++Frame)
		{
			if (Frame == 8)
			{
				Dash->RequestStop(false);
			}
			Run(1);
			EXPECT_EQ(Dash->IsDashing(), bDash && Frame < 11) << "a tapped dash lasts its minimum, 0.195 s; frame " << Frame;
		}
		if (bDash)
		{
			// 60 frames of running cover 900 units; the dash adds its 11 frames at 2600 units/s less the run they replaced.
			EXPECT_GT(Own()->GetActorLocation().X - StartX, 900.f + 200.f);
		}
		Run(90, false);
		Step(30);
		EXPECT_FALSE(Remote()->DashAbilityComponent->IsDashing());
		EXPECT_LT(Divergence(), 1.f) << (bDash ? "with" : "without") << " the dash";
		Corrections[bDash ? 1 : 0] = CountHook(Own(), TEXT("PrepareStateBeforeReplay"));
	}
	EXPECT_GT(Link->GetDroppedCount(EDirection::ToServer), 5);
	EXPECT_LE(Corrections[1], Corrections[0] + 1) << Corrections[0] << " without the dash";
	EXPECT_LE(Corrections[1], 1);
}
