// The co-op referee's replicated-state hashes: over a link that loses the send of a numbered
// frame the host learns it from the client's acknowledgements, says so and numbers a later
// frame, which the client hashes as the host did; and a client whose copies of the enemies
// arrived in another order than the host spawned them hashes them as the host does.
#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "Game/Debug/ArenaReferee.h"
#include "Game/Enemies/EnemyBase.h"
#include "Logging/CapturedLog.h"
#include "Net/NetPairTest.h"

#include <cstdio>
#include <map>
#include <set>

namespace
{
	using EDirection = FInProcessNetLink::EDirection;

	struct FHashLines
	{
		std::map<int, unsigned long long> Host;
		std::map<int, unsigned long long> Client;
		std::set<int> Lost;

		explicit FHashLines(const FCapturedLog& Log)
		{
			for (const std::string& Line : Log.Lines)
			{
				int Frame = 0;
				unsigned long long Hash = 0;
				char Reason[16] = {};
				if (std::sscanf(Line.c_str(), "server frame %d replicated state %llx", &Frame, &Hash) == 2)
				{
					Client[Frame] = Hash;
				}
				else if (std::sscanf(Line.c_str(), "frame %d replicated state did not reach a client (%15[a-z ])", &Frame, Reason) == 2)
				{
					Lost.insert(Frame);
				}
				else if (std::sscanf(Line.c_str(), "frame %d replicated state %llx", &Frame, &Hash) == 2)
				{
					Host[Frame] = Hash;
				}
			}
		}
	};
}

class FArenaRefereeHashNetTest : public FNetPairTest
{
protected:
	static constexpr int32 Interval = 20;

	// The referee on the host, hashing every Interval frames, and its copy on the client; null
	// where either is missing.
	AArenaReferee* StartReferee()
	{
		AArenaReferee* Referee = SpawnOnServer<AArenaReferee>();
		if (Referee == nullptr)
		{
			return nullptr;
		}
		Referee->HashInterval = Interval;
		return ReplicateToClient<AArenaReferee>(Referee) != nullptr ? Referee : nullptr;
	}
};

TEST_F(FArenaRefereeHashNetTest, AFrameWhoseSendDidNotArriveIsNumberedAgainAndThatOneCompared)
{
	FCapturedLog Log(TEXT("Arena"));
	AArenaReferee* Referee = StartReferee();
	ASSERT_NE(Referee, nullptr);
	// The first number a client sees may have come with its join: it only starts the count.
	ASSERT_TRUE(StepUntil([&] { return Log.CountLinesWith("not compared: the first number seen") == 1; }));

	// Everything to the client is lost while the next interval's frame goes out.
	bool bLose = false;
	Link->DropFilter = [&bLose](EDirection Direction, const TArray<uint8>&) { return bLose && Direction == EDirection::ToClient; };
	ASSERT_TRUE(StepUntil([&] { return Referee->GetFrame() % Interval == Interval - 1; }));
	const int32 LostFrame = Referee->GetFrame() + 1;
	bLose = true;
	Step(2);
	bLose = false;
	ASSERT_TRUE(StepUntil([&] { return !FHashLines(Log).Client.empty(); }, Interval));

	const FHashLines Lines(Log);
	EXPECT_TRUE(Lines.Host.count(LostFrame)) << "the host numbered frame " << LostFrame;
	EXPECT_TRUE(Lines.Lost.count(LostFrame)) << "the host was told frame " << LostFrame << " did not arrive";
	EXPECT_FALSE(Lines.Client.count(LostFrame));
	// Numbered again before the next interval, and hashed alike on both sides.
	const auto [Again, ClientHash] = *Lines.Client.begin();
	EXPECT_GT(Again, LostFrame);
	EXPECT_LT(Again, LostFrame + Interval);
	ASSERT_TRUE(Lines.Host.count(Again));
	EXPECT_EQ(Lines.Host.at(Again), ClientHash);
}

namespace
{
	// The game's mode and game state, so each world has its enemy manager for the referee.
	class FArenaRefereeEnemyHashNetTest : public FArenaRefereeHashNetTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = ACorvainGameMode::StaticClass();
			InOptions.GameStateClass = ACorvainGameState::StaticClass();
		}

		AEnemyBase* SpawnHostEnemy(const FVector& Location)
		{
			FActorSpawnParameters Params;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return ServerWorld->SpawnActor<AEnemyBase>(Location, FRotator::ZeroRotator, Params);
		}
	};
}

TEST_F(FArenaRefereeEnemyHashNetTest, EnemiesWhoseCopiesArrivedInAnotherOrderHashAsTheHostsDo)
{
	FCapturedLog Log(TEXT("Arena"));
	AArenaReferee* Referee = StartReferee();
	ASSERT_NE(Referee, nullptr);

	// The first enemy the host spawned reaches the client after the second: the client names and
	// lists its copies in the order their channels opened, as a loaded link may open them.
	AEnemyBase* First = SpawnHostEnemy(FVector(400.f, 0.f, 200.f));
	AEnemyBase* Second = SpawnHostEnemy(FVector(-400.f, 300.f, 200.f));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);
	First->bOnlyRelevantToOwner = true;
	ASSERT_NE(ReplicateToClient<AEnemyBase>(Second), nullptr);
	ASSERT_EQ(ClientCopy<AEnemyBase>(First), nullptr);
	First->bOnlyRelevantToOwner = false;
	ASSERT_NE(ReplicateToClient<AEnemyBase>(First), nullptr);

	// Every frame the client compares from here has both enemies on both sides (one short, it
	// says "not compared").
	const size_t ComparedBefore = FHashLines(Log).Client.size();
	ASSERT_TRUE(StepUntil([&] { return FHashLines(Log).Client.size() >= ComparedBefore + 2; }, 4 * Interval));
	const FHashLines Lines(Log);
	for (const auto& [Frame, ClientHash] : Lines.Client)
	{
		ASSERT_TRUE(Lines.Host.count(Frame)) << "the host numbered frame " << Frame;
		EXPECT_EQ(Lines.Host.at(Frame), ClientHash) << "server frame " << Frame;
	}
}

TEST_F(FArenaRefereeEnemyHashNetTest, AnEnemyHashedBeforeItsFirstSendGoesByTheIdThatSendGivesIt)
{
	FCapturedLog Log(TEXT("Arena"));
	AArenaReferee* Referee = StartReferee();
	ASSERT_NE(Referee, nullptr);
	ASSERT_NE(ReplicateToClient<AEnemyBase>(SpawnHostEnemy(FVector(400.f, 0.f, 200.f))), nullptr);

	// Past the first number (never compared), then released as a portal releases one: just before
	// the frame the host hashes, so the hash comes before the send that opens its channel and the
	// client has it with that hash's number.
	ASSERT_TRUE(StepUntil([&] { return !FHashLines(Log).Client.empty(); }, 4 * Interval));
	ASSERT_TRUE(StepUntil([&] { return Referee->GetFrame() % Interval == Interval - 1; }, 2 * Interval));
	const int32 HashFrame = Referee->GetFrame() + 1;
	ASSERT_NE(SpawnHostEnemy(FVector(-400.f, 300.f, 200.f)), nullptr);
	ASSERT_TRUE(StepUntil([&] { return FHashLines(Log).Client.count(HashFrame) == 1; }, 2 * Interval));
	const FHashLines Lines(Log);
	ASSERT_TRUE(Lines.Host.count(HashFrame));
	EXPECT_EQ(Lines.Host.at(HashFrame), Lines.Client.at(HashFrame)) << "server frame " << HashFrame;
}
