#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "EngineUtils.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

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

// Every level has world settings: the server's bind to the client's own, so what the server sets
// on them (time dilation, the pausing player) is what the client's world runs on.
TEST_F(FNetMapActorTest, TheServersWorldSettingsAreTheClientsOwn)
{
	AWorldSettings* Server = ServerWorld->GetWorldSettings();
	AWorldSettings* Own = ClientWorld->GetWorldSettings();
	ASSERT_NE(Own, nullptr);
	EXPECT_FALSE(Own->HasAuthority()) << "a client's world settings are the server's";
	ASSERT_EQ(ReplicateToClient<AWorldSettings>(Server), Own);
	EXPECT_EQ(ActorsOf<AWorldSettings>(ClientWorld), TArray<AWorldSettings*>({Own}));

	Server->SetTimeDilation(0.5f);
	Server->SetPauserPlayerState(ServerSidePC()->PlayerState);
	ASSERT_TRUE(StepUntil([&] { return Own->GetPauserPlayerState() != nullptr; }));
	EXPECT_EQ(Own->TimeDilation, 0.5f);
	EXPECT_EQ(Own->GetPauserPlayerState(), ClientPC()->PlayerState);
}
