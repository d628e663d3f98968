// The co-op referee's replicated-state hashes over a link that loses the send of a numbered
// frame: the host learns it from the client's acknowledgements, says so and numbers a later
// frame, which the client hashes as the host did.
#include "Game/Debug/ArenaReferee.h"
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
};

TEST_F(FArenaRefereeHashNetTest, AFrameWhoseSendDidNotArriveIsNumberedAgainAndThatOneCompared)
{
	FCapturedLog Log(TEXT("Arena"));
	constexpr int32 Interval = 20;
	AArenaReferee* Referee = SpawnOnServer<AArenaReferee>();
	ASSERT_NE(Referee, nullptr);
	Referee->HashInterval = Interval;
	ASSERT_NE(ReplicateToClient<AArenaReferee>(Referee), nullptr);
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
