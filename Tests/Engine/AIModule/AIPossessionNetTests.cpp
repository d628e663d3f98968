#include "CoreMinimal.h"
#include "AITestTypes.h"
#include "EngineUtils.h"
#include "Net/NetPairTest.h"

using FAIPossessionNetTest = FNetPairTest;

TEST_F(FAIPossessionNetTest, OnlyTheHostPossessesPawnsAsTheyAppear)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AAITestCharacter* ServerPawn = ServerWorld->SpawnActor<AAITestCharacter>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator, Params);
	ASSERT_NE(ServerPawn, nullptr);
	EXPECT_NE(ServerPawn->ControllerAtBeginPlay, nullptr);
	AAITestCharacter* ClientPawn = ReplicateToClient<AAITestCharacter>(ServerPawn);
	ASSERT_NE(ClientPawn, nullptr);
	EXPECT_TRUE(ClientPawn->bBegunPlay);
	int32 ClientControllers = 0;
	for (TActorIterator<AAIController> It(ClientWorld); It; ++It)
	{
		++ClientControllers;
	}
	EXPECT_EQ(ClientControllers, 0);
}
