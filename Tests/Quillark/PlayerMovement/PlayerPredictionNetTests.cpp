/*
 * Runs a host and a client pawn over an in-process link and checks that prediction, correction and
 * replay keep the two together. Most scenarios drive the client with input, step both peers and
 * compare positions and the counters of the movement components. Others call the host's move
 * functions directly, with stamps from NextStamp, to reach cases that ordinary play would not
 * produce on demand. Those direct calls bypass the peer tick, so the tests advance GFrameCounter
 * themselves where a call must count as a new host frame.
 */
#include "PlayerMovementTestTypes.h"
#include "Net/NetPairTest.h"

#include "Game/Components/PlayerMovementConsoleVariables.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "GameFramework/PlayerController.h"
#include "Templates/UnrealTemplate.h"

#include <limits>

namespace PlayerPredictionNetTestsImpl
{
	using EDirection = FInProcessNetLink::EDirection;
	// Full input along X, which leaves Y free to show sideways displacement.
	const FVector WalkInput(1.f, 0.f, 0.f);
}

using namespace PlayerPredictionNetTestsImpl;

/*
 * A listen server and its client on one floor; the client's controller possesses a predicted
 * player pawn the server spawned. The host's frame counter advances once a host frame, as the
 * host loop does, so the single-update guard sees frames.
 *
 * The pawn class is a parameter of the fixture: the scenarios run with the test pawn on the base
 * class now and with the player character once its hooks exist.
 */
class FPlayerPredictionNetTest : public FNetPairTest
{
protected:
	static void SetUpTestSuite() { LoadPlayerMovementTestConfig(); }

	virtual UClass* GetPawnClass() const { return APredictedMoveTestCharacter::StaticClass(); }

	virtual void SetUp() override
	{
		// Installed before the base SetUp, so the hook is in place for whatever frames that call
		// runs.
		BeforePeerTick = [](bool bServer) {
			if (bServer)
			{
				++GFrameCounter;
			}
		};
		FNetPairTest::SetUp();
		// A fatal assertion in the base SetUp returns only from that function, so it has to be
		// noticed here before the worlds are used.
		if (HasFatalFailure())
		{
			return;
		}
		// The blocks are not replicated, so each world needs its own floor. Its top lies at Z 0
		// (-50 + 50).
		for (UWorld* World : {ServerWorld, ClientWorld})
		{
			SpawnPlayerMovementTestBlock(World, FVector(0.f, 0.f, -50.f), FVector(8000.f, 8000.f, 50.f));
		}
		FActorSpawnParameters Params;
		// The pawn first appears at the origin, where it touches the floor, and is lifted to 200
		// only afterwards; the overlap must not stop the spawn.
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		ServerChar = Cast<APredictedMoveTestCharacter>(ServerWorld->SpawnActor(GetPawnClass(), nullptr, nullptr, Params));
		ASSERT_NE(ServerChar, nullptr);
		ServerChar->SetActorLocation(FVector(0.f, 0.f, 200.f));
		ServerSidePC()->Possess(ServerChar);
		// Possession takes a round trip: the pawn reaches the client, the client's controller
		// takes it, and the acknowledgement comes back to the host.
		ASSERT_TRUE(StepUntil([&] {
			ClientChar = ClientCopy<APredictedMoveTestCharacter>(ServerChar);
			return ClientChar != nullptr && ClientPC()->GetPawn() == ClientChar && ServerSidePC()->AcknowledgedPawn == ServerChar;
		}));
		ASSERT_EQ(ClientChar->GetLocalRole(), ROLE_AutonomousProxy);
		// One second for the pawn to drop from 200 and settle, so that the tests start on the
		// ground.
		Step(60);
		ASSERT_TRUE(ServerMove()->IsMovingOnGround());
	}

	void Walk(int32 Frames, const FVector& Input = WalkInput)
	{
		for (int32 Index = 0; Index < Frames; ++Index)
		{
			// Movement uses up the pending input each frame, so it is added again before every
			// step.
			ClientChar->AddMovementInput(Input);
			Step();
		}
	}

	// A link as across the internet: 100 ms each way, one packet in ten lost.
	void MakeLinkLossy()
	{
		// Six frames of 1/60 s make the 100 ms.
		Link->SetDelayFrames(EDirection::ToServer, 6);
		Link->SetDelayFrames(EDirection::ToClient, 6);
		// The direction is ignored, so one counter runs over all packets: the 10th, 20th, 30th and
		// so on are lost, and the pattern does not depend on chance.
		Link->DropFilter = [Count = 0](EDirection, const TArray<uint8>&) mutable { return ++Count % 10 == 0; };
	}

	// Meaningful once both pawns have come to rest; while they move, the client is ahead by the
	// link's delay.
	float Divergence() const { return FVector::Dist(ServerChar->GetActorLocation(), ClientChar->GetActorLocation()); }
	UCountingPlayerMovementComponent* ServerMove() const { return ServerChar->Movement(); }
	UCountingPlayerMovementComponent* ClientMove() const { return ClientChar->Movement(); }
	FNetworkPredictionData_Server_Character* ServerData() const { return ServerMove()->GetPredictionData_Server_Character(); }

	// Host: one move call as a client would send it, a frame after the last.
	float NextStamp() const { return ServerData()->CurrentClientTimeStamp + 1.f / 60.f; }

	APredictedMoveTestCharacter* ServerChar = nullptr;
	APredictedMoveTestCharacter* ClientChar = nullptr;
};

TEST_F(FPlayerPredictionNetTest, WalkingSprintingAndJumpingOverALossyLinkEndWhereTheHostHasIt)
{
	MakeLinkLossy();
	float FastestWalk = 0.f;
	for (int32 Index = 0; Index < 600; ++Index)
	{
		const int32 Second = Index / 60;
		// Seconds 3 to 5, which are frames 180 to 359.
		ClientChar->bWantsToSprint = Second >= 3 && Second < 6;
		// Jump is pressed at frames 45, 135, 225 and so on, and let go 15 frames later.
		if (Index % 90 == 45)
		{
			ClientChar->Jump();
		}
		else if (Index % 90 == 60)
		{
			ClientChar->StopJumping();
		}
		// 600 frames at 0.6 degrees turn the input through one full circle. The faster stretch
		// from 108 to 216 degrees keeps the path from closing, which the distance check below
		// relies on.
		const float Yaw = Index * 0.6f;
		ClientChar->AddMovementInput(FVector(FMath::Cos(FMath::DegreesToRadians(Yaw)), FMath::Sin(FMath::DegreesToRadians(Yaw)), 0.f));
		Step();
		// FastestSpeed only ever grows, so the walking maximum has to be sampled before the sprint
		// starts.
		if (Second < 3)
		{
			FastestWalk = FMath::Max(FastestWalk, ServerMove()->FastestSpeed);
		}
	}
	ClientChar->bWantsToSprint = false;
	// Gives the last moves time to cross the delayed link and both pawns time to stop.
	Step(120);
	// Without real losses the checks that follow would prove little.
	EXPECT_GT(Link->GetDroppedCount(EDirection::ToServer), 10);
	// The host followed the client's sprint wish from its moves.
	EXPECT_LE(FastestWalk, APredictedMoveTestCharacter::WalkSpeed + 1.f);
	EXPECT_GT(ServerMove()->FastestSpeed, APredictedMoveTestCharacter::SprintSpeed - 10.f);
	EXPECT_LE(ServerMove()->FastestSpeed, APredictedMoveTestCharacter::SprintSpeed + 1.f);
	EXPECT_GT(ServerChar->GetActorLocation().Size2D(), 100.f);
	EXPECT_LT(Divergence(), 1.75f);
	// Each call carries the last call's moves again: the host ran every frame as the client did.
	EXPECT_EQ(ClientMove()->Corrections, 0);
}

TEST_F(FPlayerPredictionNetTest, AHostTeleportIsOneCorrectionAndOneReplay)
{
	Walk(30);
	// Moved sideways from the walking line, so the client's Y alone tells whether it took the
	// correction.
	ServerChar->SetActorLocation(ServerChar->GetActorLocation() + FVector(0.f, 300.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	// Switched on after the teleport, while moves saved without it may still be waiting. Replaying
	// those writes false into the live wish, which RestoreStateAfterReplay has to undo.
	ClientChar->bWantsToSprint = true;
	Walk(30);
	EXPECT_EQ(ClientMove()->Corrections, 1);
	EXPECT_EQ(ClientChar->PrepareCount, 1);
	EXPECT_EQ(ClientChar->RestoreCount, 1);
	// The replay leaves the live state as it was.
	EXPECT_TRUE(ClientChar->bWantsToSprint);
	EXPECT_FALSE(ClientChar->bClientUpdating);
	EXPECT_NEAR(ClientChar->GetActorLocation().Y, 300.f, 0.5f);
	// More walking would bring out a second correction if the replay had left the two apart.
	Walk(30);
	Step(10);
	EXPECT_EQ(ClientMove()->Corrections, 1);
	EXPECT_LT(Divergence(), 0.5f);
}

TEST_F(FPlayerPredictionNetTest, AClientThatRaisesItsOwnSpeedIsPulledBack)
{
	// The client now moves at 1000 where the host simulates 600, about 17 units a frame against
	// 10.
	ClientChar->LocalExtraSpeed = 400.f;
	Walk(90);
	EXPECT_GE(ClientMove()->Corrections, 1);
	EXPECT_LE(ServerMove()->FastestSpeed, APredictedMoveTestCharacter::WalkSpeed + 1.f);
	ClientChar->LocalExtraSpeed = 0.f;
	Step(30);
	EXPECT_LT(Divergence(), 1.75f);
}

TEST_F(FPlayerPredictionNetTest, AFarClientAuthoritativeLocationIsCorrectedANearOneTaken)
{
	// Over the wire: the client claims authority and jumps 2000 units ahead.
	ClientMove()->bTransformIsClientAuthorative = true;
	// Ten frames carry the claim to the host in the ext record; the assertion makes sure it
	// arrived before the jump.
	Walk(10);
	ASSERT_TRUE(ServerMove()->bTransformIsClientAuthorative);
	const int32 CorrectionsBefore = ClientMove()->Corrections;
	ClientChar->SetActorLocation(ClientChar->GetActorLocation() + FVector(2000.f, 0.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	Walk(30);
	EXPECT_GT(ClientMove()->Corrections, CorrectionsBefore);
	// At 10 units a frame the host can have walked about 400 in 40 frames, while taking the
	// claimed location would put it beyond 2000.
	EXPECT_LT(ServerChar->GetActorLocation().X, 1000.f);
	EXPECT_LE(ServerMove()->FastestSpeed, APredictedMoveTestCharacter::WalkSpeed + 1.f);
	EXPECT_LT(Divergence(), 20.f);

	// Called directly: a location within speed × delta is the client's; a farther one is not.
	FPlayerCharacterExtMoveData Record;
	Record.TransformIsClientAuthorative = true;
	const FVector Start = ServerChar->GetActorLocation();
	const uint8 Mode = ServerMove()->PackNetworkMovementMode();
	// Each direct call gets a frame of its own, or the single-update guard would drop the second
	// one.
	++GFrameCounter;
	// At 600 units a second and a stamp 1/60 s later the reach is 10 units, so a step of 8 is
	// accepted.
	ServerMove()->ExtServerMoveNoBase_Implementation(NextStamp(), FVector::ZeroVector, Start + FVector(0.f, 8.f, 0.f), 0, 0, 0, Mode, Record);
	EXPECT_TRUE(ServerChar->GetActorLocation().Equals(Start + FVector(0.f, 8.f, 0.f), 0.01f));
	++GFrameCounter;
	// 300 units are far beyond the reach of 10, so the host keeps its own result and prepares a
	// correction instead of an acknowledgement.
	ServerMove()->ExtServerMoveNoBase_Implementation(NextStamp(), FVector::ZeroVector, Start + FVector(0.f, 300.f, 0.f), 0, 0, 0, Mode, Record);
	EXPECT_LT(FVector::Dist(ServerChar->GetActorLocation(), Start), 20.f);
	EXPECT_FALSE(ServerData()->PendingAdjustment.bAckGoodMove);
	// The switch stays as the record set it.
	EXPECT_TRUE(ServerMove()->bTransformIsClientAuthorative);
}

TEST_F(FPlayerPredictionNetTest, ADualCallChecksOnlyItsSecondMove)
{
	const float First = NextStamp();
	const float Second = First + 1.f / 60.f;
	const FVector Here = ServerChar->GetActorLocation();
	ServerMove()->PerformedStamps.Reset();
	ServerMove()->CheckedStamps.Reset();
	++GFrameCounter;
	ServerMove()->ExtServerMoveDualNoBase_Implementation(First, FVector::ZeroVector, 0, 0, Second, FVector::ZeroVector, Here, 0, 0, 0, ServerMove()->PackNetworkMovementMode(), FPlayerCharacterExtMoveData());
	// Both moves run in order, but the call carries one client location, which belongs to the
	// second, so only that one can be compared.
	EXPECT_EQ(ServerMove()->PerformedStamps, TArray<float>({First, Second}));
	EXPECT_EQ(ServerMove()->CheckedStamps, TArray<float>({Second}));
	EXPECT_EQ(ServerMove()->LastServerMoveFrame, GFrameCounter);
}

TEST_F(FPlayerPredictionNetTest, TheGuardDropsASecondCallInOneHostFrame)
{
	const FVector Here = ServerChar->GetActorLocation();
	const uint8 Mode = ServerMove()->PackNetworkMovementMode();
	for (const bool bGuard : {true, false})
	{
		IConsoleVariable* Guard = PlayerMovementConsoleVariables::CVarSingleNetworkedCharacterUpdatePerFrame.AsVariable();
		Guard->Set(bGuard);
		ServerMove()->PerformedStamps.Reset();
		++GFrameCounter;
		const uint64 Frame = GFrameCounter;
		// NextStamp builds on the last stamp the host accepted, so it is read again for the second
		// call.
		const float First = NextStamp();
		ServerMove()->ExtServerMoveNoBase_Implementation(First, FVector::ZeroVector, Here, 0, 0, 0, Mode, FPlayerCharacterExtMoveData());
		// Pins the frame that the guard compares with, so the calls below count as the same host
		// frame.
		ServerMove()->LastServerMoveFrame = Frame;
		const float Second = NextStamp();
		ServerMove()->ExtServerMoveNoBase_Implementation(Second, FVector::ZeroVector, Here, 0, 0, 0, Mode, FPlayerCharacterExtMoveData());
		// The stamps lie after Second and in rising order, so age is no reason to refuse them when
		// the guard is off.
		ServerMove()->ExtServerMoveDualWithBase_Implementation(Second + 0.1f, FVector::ZeroVector, 0, 0, Second + 0.2f, FVector::ZeroVector, Here, 0, 0, 0, nullptr, NAME_None, Mode, FPlayerCharacterExtMoveData());
		if (bGuard)
		{
			EXPECT_EQ(ServerMove()->PerformedStamps, TArray<float>({First}));
		}
		else
		{
			// Two single calls and one dual call: 1 + 1 + 2 moves.
			EXPECT_EQ(ServerMove()->PerformedStamps.Num(), 4);
		}
		EXPECT_EQ(ServerMove()->LastServerMoveFrame, Frame);
	}
	// The console variable outlives the test, and the loop ends with it off.
	PlayerMovementConsoleVariables::CVarSingleNetworkedCharacterUpdatePerFrame.AsVariable()->Set(true);
}

TEST_F(FPlayerPredictionNetTest, AMoveWithANonFiniteRecordIsDroppedWhole)
{
	const FVector Here = ServerChar->GetActorLocation();
	const uint8 Mode = ServerMove()->PackNetworkMovementMode();
	const float StampBefore = ServerData()->CurrentClientTimeStamp;
	const uint64 FrameBefore = ServerMove()->LastServerMoveFrame;
	ServerMove()->PerformedStamps.Reset();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	FPlayerCharacterExtMoveData Bad[3];
	// Each record has one bad field, so every case tests a check of its own.
	Bad[0].CameraLocation.X = NaN;
	Bad[1].ActiveGravityScale = std::numeric_limits<float>::infinity();
	Bad[2].ActorWorldOffset.Z = NaN;
	for (const FPlayerCharacterExtMoveData& Record : Bad)
	{
		// A new frame each time, so that the guard cannot be what drops these moves.
		++GFrameCounter;
		ServerMove()->ExtServerMoveNoBase_Implementation(NextStamp(), WalkInput * 100.f, Here, 0, 0, 0, Mode, Record);
		ServerMove()->ExtServerMoveDualNoBase_Implementation(NextStamp(), WalkInput, 0, 0, NextStamp() + 0.01f, WalkInput, Here, 0, 0, 0, Mode, Record);
	}
	EXPECT_EQ(ServerMove()->PerformedStamps.Num(), 0);
	// A dropped move must not use up its stamp either, since later moves are judged against it;
	// hence the exact comparison.
	EXPECT_EQ(ServerData()->CurrentClientTimeStamp, StampBefore);
	EXPECT_EQ(ServerMove()->LastServerMoveFrame, FrameBefore);
	EXPECT_EQ(ServerChar->GetActorLocation(), Here);
}

TEST_F(FPlayerPredictionNetTest, AClearedClientAuthorityStillGoesOutOnceWithTheMove)
{
	ClientMove()->bTransformIsClientAuthorative = true;
	Walk(10);
	ASSERT_TRUE(ServerMove()->bTransformIsClientAuthorative);
	// Asks for the switch to be cleared, while the move of the coming frame still has to carry it
	// as true.
	ClientMove()->bPendingClientAuthorityClear = true;
	ClientChar->AddMovementInput(WalkInput);
	Step();
	// The switch goes off only once the move of that frame went out.
	EXPECT_FALSE(ClientMove()->bTransformIsClientAuthorative);
	EXPECT_FALSE(ClientMove()->bPendingClientAuthorityClear);
	// Received during that frame (the previous move), then the move of that frame, then the next.
	const int32 Before = ServerChar->ReceivedAuthority.Num();
	// Two frames bring exactly two records: the one sent with the switch still on, then the first
	// one without it.
	Walk(2);
	const TArray<bool>& Received = ServerChar->ReceivedAuthority;
	// Fatal, because the checks below index both new entries.
	ASSERT_EQ(Received.Num(), Before + 2);
	EXPECT_TRUE(Received[Before]);
	EXPECT_FALSE(Received[Before + 1]);
	EXPECT_FALSE(ServerMove()->bTransformIsClientAuthorative);
}
