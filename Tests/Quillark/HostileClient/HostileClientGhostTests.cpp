// A ghost's replay pulled by a co-op client in pieces through its relay, and the rows of the
// hostile-client table for the piece request.
#include "HostileClientTest.h"

#include "Game/Player/CorvainPlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostPlaybackComponent.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Logging/CapturedLog.h"

// Runs a ghost's replay from host to client and checks both ends of the fetch. The host spawns a
// ghost with its bytes, the client's copy asks for pieces through its relay, and once the bytes
// decode the copy leaves Replicating for the host's mode. Script overrides on the relay's class
// record requests or count answers. They are shared by all relays and hold references to a test's
// locals, so they must be cleared when the test ends.
HOSTILE_CLIENT_ROW(AServerRelay, ServerRequestGhostReplayChunk);

namespace
{
	const TCHAR* const GhostLog = TEXT("LogQuillark");

	// A walk of 4 s along X on the ground, one bone, ten snapshots.
	TArray<uint8> MakeReplayBytes()
	{
		FSocialGhostReplay Replay;
		Replay.Version = FSocialGhostReplay::CurrentVersion;
		Replay.BoneNames = {TEXT("spine")};
		for (int32 Index = 0; Index < 10; ++Index)
		{
			FSocialGhostReplaySnapshot& Snapshot = Replay.Snapshots.AddDefaulted_GetRef();
			// The last snapshot, index 9, is stamped 3.6 s and lies at X 450: 50 units every 0.4
			// s.
			Snapshot.Timestamp = 0.4 * Index;
			Snapshot.RootTransform.SetTranslation(FVector(50.f * Index, 0.f, 0.f));
			Snapshot.BoneTransforms.Add(FTransform(FVector(0.f, 0.f, 20.f)));
			Snapshot.Flags = 2;
		}
		return Replay.GetSerializedData();
	}

	struct FPiece
	{
		uint32 Offset = 0;
		uint32 Length = 0;
		// Comparing whole arrays of pieces in EXPECT_EQ relies on this operator.
		bool operator==(const FPiece& Other) const { return Offset == Other.Offset && Length == Other.Length; }
	};

	class FHostileGhostTest : public FHostileClientTest
	{
	protected:
		virtual void TearDown() override
		{
			// The override outlives the test body, whose Requests array is gone by now. Clearing
			// it before the base tears down keeps a late call from writing there.
			AServerRelay::StaticClass()->ClearScriptOverride(TEXT("ServerRequestGhostReplayChunk"));
			FHostileClientTest::TearDown();
		}

		AServerRelay* OwnRelay() const { return Cast<ACorvainPlayerController>(ClientPC())->ServerRelay; }

		// A ghost on the host holding Bytes, claiming ReplayLength of them (their count when 0).
		ASocialGhost* SpawnGhost(const TArray<uint8>& Bytes, uint32 ReplayLength = 0)
		{
			FActorSpawnParameters Params;
			// Holds back BeginPlay until FinishSpawning, so the ghost starts play with its replay
			// and length in place.
			Params.bDeferConstruction = true;
			ASocialGhost* Ghost = ServerWorld->SpawnActor<ASocialGhost>(ASocialGhost::StaticClass(), FTransform::Identity, Params);
			Ghost->SetReplay(Bytes, FTransform(FVector(0.f, 0.f, 100.f)), false);
			// Set after SetReplay so that the claim stands, even when it differs from the bytes
			// held.
			Ghost->ReplayDataLength = ReplayLength != 0 ? ReplayLength : Bytes.Num();
			Ghost->FinishSpawning(FTransform::Identity);
			return Ghost;
		}

		// Records the pieces the client asks for on its way to the host.
		void RecordRequests(TArray<FPiece>& Requests)
		{
			AServerRelay::StaticClass()->SetScriptOverride(TEXT("ServerRequestGhostReplayChunk"), [&Requests](UObject* Context, void* Parms) {
				// Parms is a raw block, so these fields must match the call's parameters in type
				// and order.
				struct FParms
				{
					ASocialGhost* Ghost;
					uint32 Offset;
					uint32 Length;
				};
				const FParms* Call = static_cast<const FParms*>(Parms);
				Requests.Add({Call->Offset, Call->Length});
				// The override replaces the call, so it must pass the request on or no piece would
				// come back.
				static_cast<AServerRelay*>(Context)->ServerRequestGhostReplayChunk_Implementation(Call->Ghost, Call->Offset, Call->Length);
			});
		}
	};
}

TEST_F(FHostileGhostTest, AClientPullsAReplayInPiecesOfAtMost8KiBOneAtATime)
{
	TArray<uint8> Junk;
	Junk.SetNumUninitialized(20000);
	for (int32 Index = 0; Index < Junk.Num(); ++Index)
	{
		// The cast keeps the low byte: index 37 gives 259, stored as 3.
		Junk[Index] = static_cast<uint8>(Index * 7);
	}
	TArray<FPiece> Requests;
	// Recording starts before the ghost exists, so the first request is caught too.
	RecordRequests(Requests);
	ASocialGhost* Ghost = SpawnGhost(Junk);
	ASocialGhost* Copy = ReplicateToClient<ASocialGhost>(Ghost);
	ASSERT_NE(Copy, nullptr);
	FCapturedLog Log(GhostLog);
	ASSERT_TRUE(StepUntil([&] { return Copy->ReplayDataRecieved == 20000; }));
	// A few more frames give a needless fourth request time to show.
	Step(5);
	// The last piece is the remainder: 20000 - 2 * 8192 = 3616.
	const TArray<FPiece> Expected = {{0, 8192}, {8192, 8192}, {16384, 3616}};
	EXPECT_EQ(Requests, Expected);
	EXPECT_EQ(Copy->ReplayData, Junk);
	EXPECT_EQ(Log.CountLinesWith("replay 20000 bytes received in 3 pieces"), 1);
	// Bytes that do not decode leave the client's ghost waiting, unshown.
	EXPECT_EQ(Copy->GetMode(), ESocialGhostMode::Replicating);
	EXPECT_TRUE(Copy->IsHidden());
}

TEST_F(FHostileGhostTest, AClientAppliesTheReplayOnceAndFollowsTheHostsModes)
{
	const TArray<uint8> Bytes = MakeReplayBytes();
	ASocialGhost* Ghost = SpawnGhost(Bytes);
	ASSERT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAnalyze);
	ASocialGhost* Copy = ReplicateToClient<ASocialGhost>(Ghost);
	ASSERT_NE(Copy, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::WaitingForAnalyze; }));
	EXPECT_EQ(Copy->PlaybackComponent->GetReplay().Snapshots.Num(), 10);
	EXPECT_FALSE(Copy->IsHidden());

	// Only the host's ghost is driven from here on; the copy has to follow by replication.
	Ghost->OnInteract(nullptr);
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::Chasing; }));
	Ghost->CompleteChase();
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::WaitingForAvengeChoice; }));
	EXPECT_EQ(Copy->ReplayDataRecieved, static_cast<uint32>(Bytes.Num()));
}

TEST_F(FHostileGhostTest, AClientJumpingFromReplicatingRunsOnlyTheModeItLandsIn)
{
	ASocialGhost* Ghost = SpawnGhost(MakeReplayBytes());
	// The host moves on before the client has a copy, so the copy has a mode to skip.
	Ghost->ChangeMode(ESocialGhostMode::WaitingForLoot);
	// Both worlds log in this process. Capturing only now leaves out the host's own mode changes,
	// which would spoil the counts of zero.
	FCapturedLog Log(GhostLog);
	ASocialGhost* Copy = ReplicateToClient<ASocialGhost>(Ghost);
	ASSERT_NE(Copy, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::WaitingForLoot; }));
	Step(3);
	EXPECT_EQ(Log.CountLinesWith("Unset -> Replicating"), 1);
	EXPECT_EQ(Log.CountLinesWith("Replicating -> WaitingForLoot"), 1);
	EXPECT_EQ(Log.CountLinesWith("-> WaitingForAnalyze"), 0);
	EXPECT_EQ(Log.CountLinesWith("-> Chasing"), 0);
}

TEST_F(FHostileGhostTest, AClientTakesNoOversizedReplayNorAPieceOutOfTurn)
{
	// A host claiming 2 GiB: the client asks for nothing and says so once.
	TArray<FPiece> Requests;
	RecordRequests(Requests);
	FCapturedLog Log(GhostLog);
	// Read as a signed 32-bit number this length is negative and would pass a plain upper limit.
	ASocialGhost* Liar = SpawnGhost(MakeReplayBytes(), 0x80000000u);
	ASocialGhost* LiarCopy = ReplicateToClient<ASocialGhost>(Liar);
	ASSERT_NE(LiarCopy, nullptr);
	Step(30);
	EXPECT_TRUE(Requests.IsEmpty());
	EXPECT_TRUE(LiarCopy->ReplayData.IsEmpty());
	EXPECT_EQ(LiarCopy->GetMode(), ESocialGhostMode::Replicating);
	EXPECT_EQ(Log.CountLinesWith("more than a ghost takes"), 1);

	// Pieces that are not the next whole one of the replay change nothing.
	ASocialGhost* Ghost = SpawnGhost(MakeReplayBytes(), 20000);
	ASocialGhost* Copy = ReplicateToClient<ASocialGhost>(Ghost);
	ASSERT_NE(Copy, nullptr);
	StepUntil([&] { return Copy->ReplayDataRecieved > 0; });
	const uint32 Held = Copy->ReplayDataRecieved;
	const TArray<uint8> Before = Copy->ReplayData;
	TArray<uint8> Piece;
	Piece.SetNumZeroed(64);
	// In turn: a start already passed, a gap of 64 bytes, a length of 65 with 64 bytes given, an
	// end at 20054 beyond 20000, and an offset whose end wraps round to 48.
	const FPiece Stale[] = {{0, 64}, {Held + 64, 64}, {Held, 65}, {19990, 64}, {0xFFFFFFF0u, 64}};
	for (const FPiece& Bad : Stale)
	{
		Copy->ChunkRecieved(Bad.Offset, Bad.Length, Piece);
		EXPECT_EQ(Copy->ReplayDataRecieved, Held) << Bad.Offset << ", " << Bad.Length;
		EXPECT_EQ(Copy->ReplayData, Before) << Bad.Offset << ", " << Bad.Length;
	}
}

TEST_F(FHostileGhostTest, PieceRequestsOutsideTheReplayAreRefused)
{
	const TArray<uint8> Bytes = MakeReplayBytes();
	ASocialGhost* Ghost = SpawnGhost(Bytes);
	ASocialGhost* Copy = ReplicateToClient<ASocialGhost>(Ghost);
	ASSERT_NE(Copy, nullptr);
	// The honest fetch must be over, or its own pieces would change ClientBytes during the cases.
	ASSERT_TRUE(StepUntil([&] { return Copy->GetMode() == ESocialGhostMode::WaitingForAnalyze; }));
	const uint32 Size = Bytes.Num();
	const auto ClientBytes = [&] { return FString::FromInt(Copy->ReplayDataRecieved) + TEXT(" ") + FString::FromInt(Copy->ReplayData.Num()); };
	// Size is the first offset with no byte behind it. 0xFFFFFFF0 + 0x20 wraps to 16 in 32 bits,
	// so a check on the sum alone would let it in. The missing ghost is refused under the relay's
	// log category, not the ghost's.
	const FHostileCall Cases[] = {
		{TEXT("bytes from the replay's end"), GhostLog, "outside the replay", [&] { OwnRelay()->ServerRequestGhostReplayChunk(Copy, Size, 16); }, ClientBytes},
		{TEXT("bytes far past it"), GhostLog, "outside the replay", [&] { OwnRelay()->ServerRequestGhostReplayChunk(Copy, 0xFFFFFFF0u, 0x20u); }, ClientBytes},
		{TEXT("no bytes"), GhostLog, "outside the replay", [&] { OwnRelay()->ServerRequestGhostReplayChunk(Copy, 0, 0); }, ClientBytes},
		{TEXT("a ghost that is not there"), TEXT("LogServerRelay"), "no ghost", [&] { OwnRelay()->ServerRequestGhostReplayChunk(nullptr, 0, 16); }, ClientBytes},
	};
	ExpectEachRefused(Cases);
}

// An honest client asks for each piece once it has the last: asking again and again would have
// the host multicast the replay to every peer every frame.
TEST_F(FHostileGhostTest, TheHostAnswersPieceRequestsAtTheRateOfAnHonestFetch)
{
	TArray<uint8> Bytes;
	Bytes.SetNumZeroed(20000);
	ASocialGhost* Ghost = SpawnGhost(Bytes);
	ASocialGhost* Copy = ReplicateToClient<ASocialGhost>(Ghost);
	ASSERT_NE(Copy, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Copy->ReplayDataRecieved == 20000; }));
	int32 Answers = 0;
	// A multicast runs on the host as well as on the client, so only the client's world is
	// counted. The answers are not passed on to the ghost.
	AServerRelay::StaticClass()->SetScriptOverride(TEXT("MulticastChunkResponse"), [this, &Answers](UObject* Context, void*) { Answers += Context->GetWorld() == ClientWorld ? 1 : 0; });
	// Lets time pass so that the honest fetch above does not count against the requests below.
	AdvanceTime(1.5f);
	FCapturedLog Log(GhostLog);
	// 90 frames of 3 calls make 270 requests, of which at most 6 may be answered.
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		for (int32 Call = 0; Call < 3; ++Call)
		{
			OwnRelay()->ServerRequestGhostReplayChunk(Copy, 0, 8192);
		}
		Step();
	}
	Step(3);
	// TearDown clears only the request override, and this one refers to the local Answers.
	AServerRelay::StaticClass()->ClearScriptOverride(TEXT("MulticastChunkResponse"));
	// 1.5 s of requests: the whole replay (three pieces) once in each second begun.
	EXPECT_LE(Answers, 3 * 2);
	// The many dropped requests leave two lines, not one apiece, so a flood of calls does not
	// flood the log.
	EXPECT_EQ(Log.CountLinesWith("ServerRequestGhostReplayChunk(0, 8192) dropped"), 2);
	EXPECT_TRUE(IsJoined());
}
