#include "MovementTestWorld.h"
#include "Net/NetPairTest.h"

#include "Components/SkeletalMeshComponent.h"
#include "Private/MapFileLoader.h"
#include "GameFramework/NetworkPredictionData_Server_Character.h"
#include "GameFramework/PlayerController.h"
#include "Logging/CapturedLog.h"

#include <iterator>
#include <limits>

namespace
{
	using EDirection = FInProcessNetLink::EDirection;
	constexpr float StandZ = 88.f + 2.15f;
	const FVector WalkForward(1.f, 0.f, 0.f);
}

// A listen server and its client, each with the same floor; the client's controller possesses a
// test character the server spawned.
class FCharacterMovementNetTest : public FNetPairTest
{
protected:
	static void SetUpTestSuite() { LoadMovementTestConfig(); }

	virtual void SetUp() override
	{
		FNetPairTest::SetUp();
		if (HasFatalFailure())
		{
			return;
		}
		for (UWorld* World : {ServerWorld, ClientWorld})
		{
			SpawnFloor(World);
		}
		ServerChar = SpawnTestCharacter(ServerWorld, FVector(0.f, 0.f, StandZ));
		ServerSidePC()->Possess(ServerChar);
		ASSERT_TRUE(StepUntil([&] {
			ClientChar = ClientCopy<ATestCharacter>(ServerChar);
			return ClientChar != nullptr && ClientPC()->GetPawn() == ClientChar && ServerSidePC()->AcknowledgedPawn == ServerChar;
		}));
		ASSERT_EQ(ClientChar->GetLocalRole(), ROLE_AutonomousProxy);
		Step(5);
	}

	virtual void SpawnFloor(UWorld* World) { SpawnTestBlock(World, FVector(0.f, 0.f, -50.f), FVector(4000.f, 4000.f, 50.f)); }

	// Frames of the client pushing the character along Input.
	void Walk(int32 Frames, const FVector& Input = WalkForward)
	{
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			ClientChar->AddMovementInput(Input);
			Step();
		}
	}

	// A link as across the internet: 100 ms each way, one packet in ten lost.
	void MakeLinkLossy()
	{
		Link->SetDelayFrames(EDirection::ToServer, 6);
		Link->SetDelayFrames(EDirection::ToClient, 6);
		Link->DropFilter = [Count = 0](EDirection, const TArray<uint8>&) mutable { return ++Count % 10 == 0; };
	}

	// Ten seconds of walking that speeds up, turns, stops and starts again: a lost move merged
	// into the next would end elsewhere on the server in all of these.
	void WalkAndTurn(bool bAlternate = false)
	{
		for (int32 Frame = 0; Frame < 600; ++Frame)
		{
			const float Yaw = FMath::DegreesToRadians((Frame / 45) * 70.f + ((bAlternate && (Frame % 2) != 0) ? 90.f : 0.f));
			if (Frame % 200 < 170)
			{
				ClientChar->AddMovementInput(FVector(FMath::Cos(Yaw), FMath::Sin(Yaw), 0.f));
			}
			Step();
		}
		Step(60);
	}

	float Divergence() const { return FVector::Dist(ServerChar->GetActorLocation(), ClientChar->GetActorLocation()); }
	UTestCharacterMovement* ServerMove() const { return ServerChar->GetTestMovement(); }
	UTestCharacterMovement* ClientMove() const { return ClientChar->GetTestMovement(); }
	FNetworkPredictionData_Client_Character* ClientData() const { return ClientMove()->GetPredictionData_Client_Character(); }

	ATestCharacter* ServerChar = nullptr;
	ATestCharacter* ClientChar = nullptr;
};

TEST_F(FCharacterMovementNetTest, WalkingTwoSecondsNeedsNoCorrection)
{
	Walk(120);
	Step(30);
	EXPECT_EQ(ClientMove()->Corrections, 0);
	EXPECT_EQ(ClientMove()->PrepareReplays, 0);
	EXPECT_GT(ClientMove()->Acks, 5);
	EXPECT_GT(ServerChar->GetActorLocation().X, 900.f);
	EXPECT_LT(Divergence(), 0.1f);
	// Acknowledged moves are dropped.
	EXPECT_LT(ClientData()->SavedMoves.Num(), 12);
}

// The same floor as a map file's box, as the maps have theirs: a brush stays where it was placed,
// so the characters on it move in world space and the host's acknowledgements reach the client.
class FCharacterMovementNetOnMapBoxTest : public FCharacterMovementNetTest
{
protected:
	virtual void SpawnFloor(UWorld* World) override
	{
		ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Box Floor]\nLocation=(X=0,Y=0,Z=-50)\nExtent=(X=4000,Y=4000,Z=50)\n"), TEXT("Floor")));
	}
};

TEST_F(FCharacterMovementNetOnMapBoxTest, WalkingOnAMapsBoxNeedsNoCorrectionAndItsMovesAreAcknowledged)
{
	Walk(120);
	Step(30);
	EXPECT_EQ(ClientMove()->Corrections, 0);
	EXPECT_GT(ClientMove()->Acks, 5);
	EXPECT_GT(ServerChar->GetActorLocation().X, 900.f);
	EXPECT_LT(Divergence(), 0.1f);
	EXPECT_LT(ClientData()->SavedMoves.Num(), 12);
}

TEST_F(FCharacterMovementNetTest, AServerTeleportIsCorrectedAndTheLaterMovesReplayed)
{
	Walk(30);
	ServerChar->SetActorLocation(ServerChar->GetActorLocation() + FVector(0.f, 300.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	Walk(30);
	EXPECT_EQ(ClientMove()->Corrections, 1);
	EXPECT_EQ(ClientMove()->GetNumAppliedCorrections(), 1);
	EXPECT_EQ(ClientMove()->PrepareReplays, 1);
	EXPECT_EQ(ClientMove()->RestoreReplays, 1);
	EXPECT_GT(ClientMove()->ReplayedMoves, 0);
	EXPECT_EQ(ClientMove()->ReplayedMovesWhileUpdating, ClientMove()->ReplayedMoves);
	EXPECT_FALSE(ClientChar->bClientUpdating);
	EXPECT_NEAR(ClientChar->GetActorLocation().Y, 300.f, 0.5f);
	// Afterwards only acknowledgements.
	const int32 AcksAfterCorrection = ClientMove()->Acks;
	Walk(30);
	Step(10);
	EXPECT_EQ(ClientMove()->Corrections, 1);
	EXPECT_GT(ClientMove()->Acks, AcksAfterCorrection);
	EXPECT_LT(Divergence(), 0.1f);
}

TEST_F(FCharacterMovementNetTest, MovesHeldTenFramesRunInOrder)
{
	Walk(10);
	const int32 Before = ServerMove()->PerformedStamps.Num();
	Link->SetHeld(EDirection::ToServer, true);
	Walk(10);
	EXPECT_EQ(ServerMove()->PerformedStamps.Num(), Before);
	Link->SetHeld(EDirection::ToServer, false);
	Walk(5);
	const TArray<float>& Stamps = ServerMove()->PerformedStamps;
	EXPECT_GE(Stamps.Num() - Before, 15);
	for (int32 Index = 1; Index < Stamps.Num(); ++Index)
	{
		EXPECT_LT(Stamps[Index - 1], Stamps[Index]);
	}
	Step(20);
	EXPECT_EQ(ClientMove()->Corrections, 0);
	EXPECT_LT(Divergence(), 0.1f);
}

TEST_F(FCharacterMovementNetTest, AnOlderMoveArrivingAfterANewerOneIsRefused)
{
	Walk(10);
	Link->SetHeld(EDirection::ToServer, true);
	Walk(1);
	const float OlderStamp = ClientData()->CurrentTimeStamp;
	Walk(1);
	const float NewerStamp = ClientData()->CurrentTimeStamp;
	TArray<FInProcessNetLink::FPacket>& Queue = Link->GetQueue(EDirection::ToServer);
	ASSERT_GE(Queue.Num(), 2);
	Swap(Queue[0], Queue[Queue.Num() - 1]);
	Link->SetHeld(EDirection::ToServer, false);
	Step(3);
	// The newer packet carries the older move again, so the server runs it first, once; its own
	// packet comes too late.
	const TArray<float>& Stamps = ServerMove()->PerformedStamps;
	EXPECT_TRUE(Stamps.Contains(NewerStamp));
	EXPECT_EQ(Stamps.FilterByPredicate([OlderStamp](float Stamp) { return Stamp == OlderStamp; }).Num(), 1);
	for (int32 Index = 1; Index < Stamps.Num(); ++Index)
	{
		EXPECT_LT(Stamps[Index - 1], Stamps[Index]);
	}
}

TEST_F(FCharacterMovementNetTest, ALostMoveThatPressedJumpArrivesWithTheOldMove)
{
	// Standing, so the acknowledged move is a plain one.
	Step(30);
	ASSERT_TRUE(ClientData()->LastAckedMove.IsValid());
	Link->DropFilter = [](EDirection Direction, const TArray<uint8>&) { return Direction == EDirection::ToServer; };
	ClientChar->Jump();
	Step();
	ClientChar->StopJumping();
	Step();
	Link->DropFilter = nullptr;
	float ServerMaxZ = ServerChar->GetActorLocation().Z;
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		Step();
		ServerMaxZ = FMath::Max(ServerMaxZ, ServerChar->GetActorLocation().Z);
	}
	EXPECT_TRUE(ServerMove()->ReceivedFlags.Contains(FSavedMove_Character::FLAG_JumpPressed));
	EXPECT_GT(ServerMaxZ, StandZ + 40.f);
}

TEST_F(FCharacterMovementNetTest, ASixFrameDelayStillConverges)
{
	Link->SetDelayFrames(EDirection::ToServer, 6);
	Link->SetDelayFrames(EDirection::ToClient, 6);
	Walk(60);
	Walk(30, FVector(0.f, 1.f, 0.f));
	ClientChar->Jump();
	Walk(30, FVector(-1.f, 0.f, 0.f));
	Step(90);
	EXPECT_LT(Divergence(), 0.5f);
	EXPECT_TRUE(ServerMove()->IsMovingOnGround());
	EXPECT_TRUE(ClientMove()->IsMovingOnGround());
}

TEST_F(FCharacterMovementNetTest, FlagBitSixteenReachesTheServer)
{
	ClientMove()->bSendTestBit16 = true;
	Walk(3);
	ClientMove()->bSendTestBit16 = false;
	Step(3);
	EXPECT_TRUE(ServerMove()->ReceivedFlags.ContainsByPredicate([](uint32 Flags) { return (Flags & UTestCharacterMovement::FLAG_TestBit16) != 0; }));
}

TEST_F(FCharacterMovementNetTest, TheFirstMoveOfADualCallIsNotChecked)
{
	// Every other move is held back; alternating input keeps the two from combining.
	ClientMove()->ClientNetSendMoveDeltaTime = 0.2f;
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		Walk(1, (Frame % 2) == 0 ? WalkForward : FVector(0.f, 1.f, 0.f));
	}
	Step(10);
	const FVector NoCheck(1.f, 2.f, 3.f);
	EXPECT_GT(ServerMove()->DualCalls, 5);
	EXPECT_TRUE(ServerMove()->HandledClientLocations.Contains(NoCheck));
	EXPECT_FALSE(ServerMove()->CheckedClientLocations.Contains(NoCheck));
	EXPECT_EQ(ClientMove()->Corrections, 0);
	EXPECT_LT(Divergence(), 0.1f);
}

TEST_F(FCharacterMovementNetTest, MoveCallsWithNonFiniteNumbersChangeNothing)
{
	Walk(10);
	Step(5);
	UTestCharacterMovement* Movement = ServerMove();
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Inf = std::numeric_limits<float>::infinity();
	const float Stamp = Movement->GetPredictionData_Server_Character()->CurrentClientTimeStamp + 0.05f;
	const FVector Here = ServerChar->GetActorLocation();
	const TFunction<void()> Calls[] = {
		[&] { Movement->ServerMove_Implementation(NaN, FVector(100.f, 0.f, 0.f), Here, 0, 0, 0, nullptr, NAME_None, MOVE_Walking); },
		[&] { Movement->ServerMove_Implementation(Stamp, FVector(NaN, 0.f, 0.f), Here, 0, 0, 0, nullptr, NAME_None, MOVE_Walking); },
		[&] { Movement->ServerMove_Implementation(Stamp, FVector(100.f, 0.f, 0.f), FVector(0.f, Inf, 0.f), 0, 0, 0, nullptr, NAME_None, MOVE_Walking); },
		[&] { Movement->ServerMoveDual_Implementation(Stamp, FVector(100.f, 0.f, 0.f), 0, 0, Stamp + 0.01f, FVector(100.f, 0.f, 0.f), FVector(NaN, 0.f, 0.f), 0, 0, 0, nullptr, NAME_None, MOVE_Walking); },
		[&] { Movement->ServerMoveOld_Implementation(Stamp, FVector(0.f, 0.f, Inf), FSavedMove_Character::FLAG_JumpPressed); },
	};
	for (int32 Index = 0; Index < static_cast<int32>(std::size(Calls)); ++Index)
	{
		SCOPED_TRACE(Index);
		const float LastStamp = Movement->GetPredictionData_Server_Character()->CurrentClientTimeStamp;
		const int32 Performed = Movement->PerformedStamps.Num();
		Calls[Index]();
		EXPECT_EQ(Movement->GetPredictionData_Server_Character()->CurrentClientTimeStamp, LastStamp);
		EXPECT_EQ(Movement->PerformedStamps.Num(), Performed);
		EXPECT_EQ(ServerChar->GetActorLocation(), Here);
		EXPECT_FALSE(Movement->Velocity.ContainsNaN());
	}
	// A correction with non-finite numbers leaves the client as it is.
	const FVector ClientHere = ClientChar->GetActorLocation();
	ClientMove()->ClientAdjustPosition_Implementation(ClientData()->SavedMoves.Num() > 0 ? ClientData()->SavedMoves[0]->TimeStamp : 1.f, FVector(NaN, 0.f, 0.f), FVector::ZeroVector, nullptr, NAME_None, false, false, MOVE_Walking);
	EXPECT_EQ(ClientChar->GetActorLocation(), ClientHere);
	EXPECT_FALSE(ClientData()->bUpdatePosition);
	EXPECT_EQ(ClientMove()->GetNumAppliedCorrections(), 0) << "a dropped correction is not counted";
}

TEST_F(FCharacterMovementNetTest, UnacknowledgedMovesAreBoundedWhileTheLinkStalls)
{
	Link->SetHeld(EDirection::ToClient, true);
	int32 MostSaved = 0;
	for (int32 Frame = 0; Frame < 150; ++Frame)
	{
		Walk(1);
		MostSaved = FMath::Max(MostSaved, ClientData()->SavedMoves.Num());
	}
	EXPECT_LE(MostSaved, 96);
	EXPECT_GT(MostSaved, 60);
	Link->SetHeld(EDirection::ToClient, false);
	Step(60);
	EXPECT_LT(Divergence(), 0.5f);
}

struct FLossyWalkCase
{
	const TCHAR* Name;
	// Above a frame, every other move is held and goes with the next as a dual call.
	float ClientNetSendMoveDeltaTime;
};

TEST_F(FCharacterMovementNetTest, AWalkOverALossyDelayedLinkNeedsNoCorrection)
{
	// Each call carries the last call's moves again, so the server runs every move the client
	// made, each for the client's own delta, though every tenth packet is lost.
	const FLossyWalkCase Cases[] = {
		{TEXT("one move a call"), 0.0166f},
		{TEXT("a held move and the next in one call"), 0.2f},
	};
	for (const FLossyWalkCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ClientMove()->ClientNetSendMoveDeltaTime = Case.ClientNetSendMoveDeltaTime;
		const bool bHeld = Case.ClientNetSendMoveDeltaTime > 0.1f;
		Link->DropFilter = nullptr;
		Step(30);
		const int32 DroppedBefore = Link->GetDroppedCount(EDirection::ToServer);
		ClientMove()->SentStamps.Reset();
		ServerMove()->PerformedStamps.Reset();
		const int32 DualBefore = ServerMove()->DualCalls;
		ClientMove()->Corrections = 0;
		MakeLinkLossy();
		WalkAndTurn(bHeld);
		EXPECT_GT(Link->GetDroppedCount(EDirection::ToServer) - DroppedBefore, 20);
		EXPECT_EQ(ClientMove()->Corrections, 0);
		EXPECT_LT(Divergence(), 0.1f);
		if (bHeld)
		{
			EXPECT_GT(ServerMove()->DualCalls - DualBefore, 200);
		}
		// Moves in flight at the start and end aside, the host ran what the client sent.
		const TArray<float>& Sent = ClientMove()->SentStamps;
		const TArray<float>& Performed = ServerMove()->PerformedStamps;
		ASSERT_GT(Sent.Num(), 500);
		const int32 First = Performed.Find(Sent[0]);
		ASSERT_NE(First, INDEX_NONE);
		int32 FirstMissed = INDEX_NONE;
		for (int32 Index = 0; Index + 10 < Sent.Num() && FirstMissed == INDEX_NONE; ++Index)
		{
			if (!Performed.IsValidIndex(First + Index) || Performed[First + Index] != Sent[Index])
			{
				FirstMissed = Index;
			}
		}
		EXPECT_EQ(FirstMissed, INDEX_NONE) << "of " << Sent.Num() << " moves sent";
	}
}

TEST_F(FCharacterMovementNetTest, ARealDivergenceOverALossyLinkIsStillCorrected)
{
	MakeLinkLossy();
	Walk(60);
	ServerChar->SetActorLocation(ServerChar->GetActorLocation() + FVector(0.f, 300.f, 0.f), false, nullptr, ETeleportType::TeleportPhysics);
	WalkAndTurn();
	EXPECT_GE(ClientMove()->Corrections, 1);
	EXPECT_GE(ClientMove()->PrepareReplays, 1);
	EXPECT_LT(Divergence(), 0.1f);
}

struct FResentMoveCase
{
	const TCHAR* Name;
	// Calls in order: true for ServerMoveOld, false for ServerMove; stamps in frames after the last.
	TArray<TPair<bool, float>> Calls;
	int32 ExpectedMoves;
	float ExpectedSeconds;
};

TEST_F(FCharacterMovementNetTest, MovesSentAgainGiveAHostilePeerNoTime)
{
	// The server runs a stamp once and for no more than the time since the last one it ran, at
	// most MaxMoveDeltaTime, and not beyond its own clock: sending a move again, or an old move
	// late, adds nothing.
	const float Frame = 1.f / 60.f;
	const FResentMoveCase Cases[] = {
		{TEXT("a move sent three times"), {{true, 1.f}, {true, 1.f}, {true, 1.f}, {false, 2.f}}, 2, 2.f * Frame},
		{TEXT("the first copy after the second"), {{false, 1.f}, {true, 1.f}, {false, 1.f}}, 1, Frame},
		{TEXT("an old move older than the new one"), {{false, 2.f}, {true, 1.f}}, 1, 2.f * Frame},
		{TEXT("an old move claiming a second, and the move after it: ahead of the server's clock"), {{true, 60.f}, {false, 61.f}}, 0, 0.f},
	};
	Walk(10);
	Step(10);
	UTestCharacterMovement* Movement = ServerMove();
	const float Accel = Movement->GetMaxAcceleration();
	for (const FResentMoveCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const float LastStamp = Movement->GetPredictionData_Server_Character()->CurrentClientTimeStamp;
		const int32 Before = Movement->PerformedDeltas.Num();
		const FVector Start = ServerChar->GetActorLocation();
		const float StartSpeed = Movement->Velocity.Size();
		for (const TPair<bool, float>& Call : Case.Calls)
		{
			const float Stamp = LastStamp + Call.Value * Frame;
			if (Call.Key)
			{
				Movement->ServerMoveOld_Implementation(Stamp, FVector(Accel, 0.f, 0.f), 0);
			}
			else
			{
				Movement->ServerMove_Implementation(Stamp, FVector(Accel, 0.f, 0.f), ServerChar->GetActorLocation(), 0, 0, 0, nullptr, NAME_None, Movement->PackNetworkMovementMode());
			}
		}
		float Seconds = 0.f;
		for (int32 Index = Before; Index < Movement->PerformedDeltas.Num(); ++Index)
		{
			Seconds += Movement->PerformedDeltas[Index];
		}
		EXPECT_EQ(Movement->PerformedDeltas.Num() - Before, Case.ExpectedMoves);
		EXPECT_NEAR(Seconds, Case.ExpectedSeconds, 1e-4f);
		EXPECT_LE(FVector::Dist(Start, ServerChar->GetActorLocation()), FMath::Max(StartSpeed, Movement->GetMaxSpeed()) * Case.ExpectedSeconds + 0.1f);
	}
}

struct FClientClockCase
{
	const TCHAR* Name;
	// Client frames for each server frame: above one the client's stamps claim more time than passed.
	int32 ClientFramesPerServerFrame;
	bool bRefused;
};

TEST_F(FCharacterMovementNetTest, MoveTimeRunsNoFurtherAheadOfTheServersClockThanTheMargin)
{
	// A speed hack is a client whose clock runs fast: here its world runs seven frames for each
	// of the server's. The server takes its moves for the time its own clock saw, plus the
	// margins, and says so once a second; an honest client loses nothing.
	const float Seconds = 2.f;
	const int32 ServerFrames = FMath::RoundToInt(Seconds / DeltaSeconds);
	const FClientClockCase Cases[] = {
		{TEXT("an honest client"), 1, false},
		{TEXT("a client seven times as fast"), 7, true},
	};
	for (const FClientClockCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Walk(30);
		FCapturedLog Log(TEXT("LogNet"));
		UTestCharacterMovement* Movement = ServerMove();
		const int32 Before = Movement->PerformedDeltas.Num();
		const FVector Start = ServerChar->GetActorLocation();
		for (int32 Frame = 0; Frame < ServerFrames; ++Frame)
		{
			ServerWorld->Tick(LEVELTICK_All, DeltaSeconds);
			for (int32 ClientFrame = 0; ClientFrame < Case.ClientFramesPerServerFrame; ++ClientFrame)
			{
				ClientChar->AddMovementInput(WalkForward);
				ClientWorld->Tick(LEVELTICK_All, DeltaSeconds);
			}
		}
		float MoveSeconds = 0.f;
		for (int32 Index = Before; Index < Movement->PerformedDeltas.Num(); ++Index)
		{
			MoveSeconds += Movement->PerformedDeltas[Index];
		}
		const int32 Warnings = Log.CountLinesWith("ahead of the host's clock");
		// At most the margin ahead, after at most the margin banked behind, with the drift allowed.
		const float Allowed = Seconds * (1.f + Movement->MovementTimeDiscrepancyDriftAllowance) + Movement->MovementTimeDiscrepancyMaxTimeMargin
			- Movement->MovementTimeDiscrepancyMinTimeMargin;
		EXPECT_LE(MoveSeconds, Allowed);
		EXPECT_LE(FVector::Dist2D(Start, ServerChar->GetActorLocation()), Movement->GetMaxSpeed() * Allowed + 1.f);
		if (Case.bRefused)
		{
			EXPECT_GE(Warnings, 1);
			EXPECT_LE(Warnings, FMath::CeilToInt(Seconds) + 1) << "once a second";
		}
		else
		{
			EXPECT_EQ(Warnings, 0);
			EXPECT_NEAR(MoveSeconds, Seconds, 2.f * DeltaSeconds);
		}
		EXPECT_TRUE(IsJoined());
		Step(60);
	}
}

class FSimulatedCharacterNetTest : public FCharacterMovementNetTest
{
};

struct FProxyLandingCase
{
	const TCHAR* Name;
	bool bIgnoreGroundModeWhileFalling;
};

TEST_F(FSimulatedCharacterNetTest, TheHostsCharacterLandsAsASimulatedProxy)
{
	const FProxyLandingCase Cases[] = {
		{TEXT("takes the received mode"), false},
		{TEXT("lands by its own simulation"), true},
	};
	for (const FProxyLandingCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ATestCharacter* HostChar = SpawnTestCharacter(ServerWorld, FVector(500.f, 500.f, 600.f));
		HostPC()->Possess(HostChar);
		ATestCharacter* Proxy = nullptr;
		ASSERT_TRUE(StepUntil([&] { Proxy = ClientCopy<ATestCharacter>(HostChar); return Proxy != nullptr; }, 30));
		ASSERT_EQ(Proxy->GetLocalRole(), ROLE_SimulatedProxy);
		Proxy->GetTestMovement()->bIgnoreNetworkGroundModeWhileFalling = Case.bIgnoreGroundModeWhileFalling;
		const FVector MeshRest = Proxy->GetMesh()->GetRelativeLocation();
		bool bMeshOffset = false;
		bool bProxyFell = false;
		for (int32 Frame = 0; Frame < 150; ++Frame)
		{
			Step();
			bProxyFell |= Proxy->GetCharacterMovement()->IsFalling();
			bMeshOffset |= !Proxy->GetMesh()->GetRelativeLocation().Equals(MeshRest, 1e-3f);
		}
		EXPECT_TRUE(bProxyFell);
		EXPECT_EQ(Proxy->GetCharacterMovement()->MovementMode, MOVE_Walking);
		EXPECT_NEAR(Proxy->GetActorLocation().Z, HostChar->GetActorLocation().Z, 0.5f);
		EXPECT_NEAR(Proxy->GetActorLocation().Z, StandZ, 0.5f);
		if (Case.bIgnoreGroundModeWhileFalling)
		{
			EXPECT_EQ(Proxy->GetTestMovement()->PostLandedCalls, 1);
		}
		// Received locations move the capsule; the mesh eases after it and is back at rest.
		EXPECT_TRUE(bMeshOffset);
		EXPECT_TRUE(Proxy->GetMesh()->GetRelativeLocation().Equals(MeshRest, 1e-2f));
		HostChar->Destroy();
		Step(5);
	}
}

// The host's character stands on a floor the client does not have (a room it has not streamed in
// yet). Its copy stays where the host says it stands instead of falling: standing still, the
// host's character sends no update that would put a fallen copy back.
TEST_F(FSimulatedCharacterNetTest, AStandingCopyStaysUpWhereTheClientHasNoFloor)
{
	const FVector Spot(8000.f, 0.f, StandZ);
	SpawnTestBlock(ServerWorld, FVector(Spot.X, Spot.Y, -50.f), FVector(200.f, 200.f, 50.f));
	ATestCharacter* HostChar = SpawnTestCharacter(ServerWorld, Spot);
	HostPC()->Possess(HostChar);
	Link->SetHeld(EDirection::ToClient, true);
	Step(30);
	ASSERT_EQ(HostChar->GetCharacterMovement()->MovementMode, MOVE_Walking);
	Link->SetHeld(EDirection::ToClient, false);
	ATestCharacter* Proxy = nullptr;
	ASSERT_TRUE(StepUntil([&] { Proxy = ClientCopy<ATestCharacter>(HostChar); return Proxy != nullptr; }, 30));
	Step(120);
	EXPECT_NEAR(Proxy->GetActorLocation().Z, HostChar->GetActorLocation().Z, 0.5f);

	// Once the host says it falls, the copy falls too.
	HostChar->SetActorLocation(Spot + FVector(1000.f, 0.f, 0.f));
	ASSERT_TRUE(StepUntil([&] { return Proxy->GetActorLocation().Z < StandZ - 200.f; }, 120));
}
