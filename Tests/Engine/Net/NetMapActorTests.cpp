#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "EngineUtils.h"

namespace
{
	// Both peers load a map that places a replicated actor.
	class FNetMapActorTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& Options) override
		{
			Options.MapName = TEXT("NetPlacedMap");
			Options.MapText = TEXT("[Actor Placed]\nClass=NetTestActor\nLocation=(X=100,Y=0,Z=0)\nHealth=42\n");
		}

		template <typename T>
		TArray<T*> ActorsOf(UWorld* World) const
		{
			TArray<T*> Found;
			for (TActorIterator<T> It(World); It; ++It)
			{
				Found.Add(*It);
			}
			return Found;
		}
	};
}

// The client keeps its own copy of an actor placed in the map and binds the server's to it:
// one actor, the map's name, the server's role, begun once the server's game state arrived.
TEST_F(FNetMapActorTest, ThePlacedActorIsBoundToTheClientsOwnCopyNotSpawnedTwice)
{
	TArray<ANetTestActor*> ServerActors = ActorsOf<ANetTestActor>(ServerWorld);
	ASSERT_EQ(ServerActors.Num(), 1);
	ANetTestActor* Server = ServerActors[0];
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(ActorsOf<ANetTestActor>(ClientWorld), TArray<ANetTestActor*>({Client}));
	EXPECT_EQ(Client->GetName(), TEXT("Placed"));
	EXPECT_TRUE(Client->HasAnyFlags(RF_WasLoaded));
	EXPECT_EQ(Client->GetLocalRole(), ROLE_SimulatedProxy);
	EXPECT_FALSE(Client->HasAuthority());
	EXPECT_TRUE(Client->HasActorBegunPlay());
	EXPECT_NE(ClientGameState(), nullptr);
	EXPECT_EQ(Client->HealthAtBeginPlay, 42);

	Server->Health = 7;
	Step(3);
	EXPECT_EQ(Client->Health, 7);
	Server->Destroy();
	StepUntil([&] { return !IsValid(Client); });
	EXPECT_FALSE(IsValid(Client));
}
