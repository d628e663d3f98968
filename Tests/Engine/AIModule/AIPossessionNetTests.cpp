/*
 * Checks on a connected server and client that AI control exists on the host alone. A character is
 * spawned in the server world and replicated to the client, then the client world is searched for
 * controllers, behaviour trees and running queries while the server keeps its own.
 */
#include "CoreMinimal.h"
#include "AITestTypes.h"
#include "EngineUtils.h"
#include "Net/NetPairTest.h"
#include "BehaviorTree/BehaviorTree.h"
#include "BehaviorTree/BehaviorTreeComponent.h"
#include "BehaviorTree/Composites/BTComposite_Selector.h"
#include "BehaviorTree/Tasks/BTTask_Wait.h"
#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "UObject/UObjectIterator.h"

using FAIPossessionNetTest = FNetPairTest;

TEST_F(FAIPossessionNetTest, OnlyTheHostPossessesPawnsAsTheyAppear)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AAITestCharacter* ServerPawn = ServerWorld->SpawnActor<AAITestCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator, Params);
	ASSERT_NE(ServerPawn, nullptr);
	// A controller on the server's pawn is needed first; without it, finding none on the client
	// would prove nothing.
	EXPECT_NE(ServerPawn->ControllerAtBeginPlay, nullptr);
	AAITestCharacter* ClientPawn = ReplicateToClient<AAITestCharacter>(ServerPawn);
	ASSERT_NE(ClientPawn, nullptr);
	EXPECT_TRUE(ClientPawn->bBegunPlay);
	int32 ClientControllers = 0;
	// The whole client world is searched, so a controller that was created there but never took
	// the pawn would count too.
	for (TActorIterator<AAIController> It(ClientWorld); It; ++It)
	{
		++ClientControllers;
	}
	EXPECT_EQ(ClientControllers, 0);
}

TEST_F(FAIPossessionNetTest, TreesAndQueriesRunOnTheHostOnly)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AAITestCharacter* ServerPawn = ServerWorld->SpawnActor<AAITestCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator, Params);
	AAIController* Controller = Cast<AAIController>(ServerPawn->GetController());
	ASSERT_NE(Controller, nullptr);
	UBehaviorTree* Tree = NewObject<UBehaviorTree>(ServerWorld);
	UBTComposite_Selector* Root = NewObject<UBTComposite_Selector>(Tree);
	Tree->RootNode = Root;
	// The wait task gives the tree something to run, so it is still active when the last check
	// looks at it.
	Root->Children.AddDefaulted_GetRef().ChildTask = NewObject<UBTTask_Wait>(Tree);
	ASSERT_TRUE(Controller->RunBehaviorTree(Tree));
	UEnvQuery* Query = NewObject<UEnvQuery>(ServerWorld);
	UEnvQueryOption* Option = NewObject<UEnvQueryOption>(Query);
	Option->Generator = NewObject<UAITestGenerator>(Option);
	Query->Options.Add(Option);
	// The generator has no points, so no result is expected; only a valid request ID, zero or
	// more, shows that the host accepted the query.
	EXPECT_GE(FEnvQueryRequest(Query, ServerPawn).Execute(EEnvQueryRunMode::SingleResult, FQueryFinishedSignature()), 0);

	AAITestCharacter* ClientPawn = ReplicateToClient<AAITestCharacter>(ServerPawn);
	ASSERT_NE(ClientPawn, nullptr);
	EXPECT_EQ(ClientPawn->GetController(), nullptr);
	int32 ClientTrees = 0;
	// Both worlds live in one process and this iterator walks the objects of both, so each
	// component is counted only if its world is the client's.
	for (TObjectIterator<UBehaviorTreeComponent> It; It; ++It)
	{
		ClientTrees += It->GetWorld() == ClientWorld ? 1 : 0;
	}
	EXPECT_EQ(ClientTrees, 0);
	EXPECT_EQ(UEnvQueryManager::GetCurrent(ClientWorld)->GetNumRunningQueries(), 0);
	// The host's tree must still run after replication, which rules out a client count of zero
	// because nothing ran anywhere.
	EXPECT_TRUE(Cast<UBehaviorTreeComponent>(Controller->GetBrainComponent())->IsRunning());
}
