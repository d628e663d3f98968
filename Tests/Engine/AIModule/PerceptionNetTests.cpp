/*
 * Replicates an agent from a server world to a client world and checks that the client's copy
 * brings no controller, perception component, valid listener or running query with it.
 */
#include "AITestWorld.h"

#include "EngineUtils.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "Net/NetPairTest.h"
#include "Perception/AIPerceptionComponent.h"
#include "Perception/AIPerceptionSystem.h"
#include "UObject/UObjectIterator.h"

using FPerceptionNetTest = FNetPairTest;

// The host thinks for the agents; their copies on a client are bodies only.
TEST_F(FPerceptionNetTest, AClientsCopyOfAnAgentHasNoControllerListenerOrQuery)
{
	AAITestAgent* ServerAgent = AITestWorld::SpawnAgent(ServerWorld, FVector(0.f, 0.f, 500.f));
	// If the server's agent had no perception, its absence on the client would prove nothing.
	ASSERT_NE(AITestWorld::PerceptionOf(ServerAgent), nullptr);
	AAITestAgent* ClientAgent = ReplicateToClient<AAITestAgent>(ServerAgent);
	ASSERT_NE(ClientAgent, nullptr);
	Step(3);

	EXPECT_EQ(ClientAgent->GetController(), nullptr);
	int32 ClientControllers = 0;
	for (TActorIterator<AAIController> It(ClientWorld); It; ++It)
	{
		++ClientControllers;
	}
	EXPECT_EQ(ClientControllers, 0);
	// Object iterators walk the whole process, both worlds included, so each object's world has to
	// be checked.
	for (TObjectIterator<UAIPerceptionComponent> It; It; ++It)
	{
		EXPECT_NE(It->GetWorld(), ClientWorld) << "a perception component in the client world: " << TCHAR_TO_UTF8(*It->GetPathName());
	}
	for (TObjectIterator<UAIPerceptionSystem> It; It; ++It)
	{
		if (It->GetWorld() == ClientWorld)
		{
			for (const FPerceptionListener& Listener : It->GetListeners())
			{
				// Entries may remain in the list as long as they are not valid.
				EXPECT_FALSE(Listener.IsValid());
			}
		}
	}
	for (TObjectIterator<UEnvQueryManager> It; It; ++It)
	{
		if (It->GetWorld() == ClientWorld)
		{
			EXPECT_EQ(It->GetNumRunningQueries(), 0);
		}
	}
}
