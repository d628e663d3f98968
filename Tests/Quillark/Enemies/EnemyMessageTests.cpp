// Messages between enemies: queued during a frame, delivered once late in it.
#include "EnemyWorldTest.h"

#include "Game/Enemies/CorvainEnemyPerceptionComponent.h"
#include "Game/Enemies/EnemyMessageManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <gtest/gtest.h>

namespace
{
// Looks up the world's message manager once for each test. Messages is a borrowed pointer, and it
// is valid only after the base fixture has set World up.
class FEnemyMessageTest : public FEnemyWorldTest
{
protected:
	void SetUp() override
	{
		FEnemyWorldTest::SetUp();
		Messages = AEnemyMessageManager::Get(World);
		ASSERT_NE(Messages, nullptr);
	}

	// Builds a message without receivers, ready for a radius send; direct sends fill Receivers in
	// afterwards. About(nullptr) still adds one entry to RelevantActors, a null one, so the list
	// is not empty.
	static FEnemyMessage About(AActor* Actor, EEnemyMessageType Type = EEnemyMessageType::EnemyTookDamage)
	{
		FEnemyMessage Message;
		Message.MsgType = Type;
		Message.RelevantActors.Add(Actor);
		return Message;
	}

	AEnemyMessageManager* Messages = nullptr;
};
}

TEST_F(FEnemyMessageTest, RadiusMessagesReachTheRegisteredEnemiesWithinTheRadiusIncludingItsEdge)
{
	AEnemyTestEnemy* AtCentre = SpawnEnemy(FVector(0.f, 0.f, 0.f));
	AEnemyTestEnemy* AtEdge = SpawnEnemy(FVector(500.f, 0.f, 0.f));
	AEnemyTestEnemy* Beyond = SpawnEnemy(FVector(500.5f, 0.f, 0.f));
	UEnemyTestRecorder* CentreHears = Listening(AtCentre);
	UEnemyTestRecorder* EdgeHears = Listening(AtEdge);
	UEnemyTestRecorder* BeyondHears = Listening(Beyond);
	for (AEnemyTestEnemy* Enemy : {AtCentre, AtEdge, Beyond})
	{
		// They stay where they are: a fall would move them off the exact distances.
		Enemy->GetCharacterMovement()->SetMovementMode(MOVE_None);
	}

	// The centre is read back from the spawned enemy, so the distances 0, 500 and 500.5 are
	// measured from where it really stands.
	const FVector Centre = AtCentre->GetActorLocation();
	Messages->SendMessageWithinRadius(About(nullptr), Centre, 500.f);
	// The first send reaches the centre and the edge, this one the centre alone, which gives the
	// counts 2, 1 and 0 after the step.
	Messages->SendMessageWithinRadius(About(nullptr), Centre, 0.f);
	EXPECT_EQ(CentreHears->Messages.Num(), 0) << "nothing before the frame's end";
	Step();
	EXPECT_EQ(CentreHears->Messages.Num(), 2) << "radius 0 reaches the enemy standing on the point";
	EXPECT_EQ(EdgeHears->Messages.Num(), 1) << "exactly on the radius";
	EXPECT_EQ(BeyondHears->Messages.Num(), 0);
	EXPECT_EQ(Messages->GetNumQueued(), 0);
	Step();
	EXPECT_EQ(CentreHears->Messages.Num(), 2) << "delivered once";
}

TEST_F(FEnemyMessageTest, DirectMessagesSkipDestroyedReceiversAndRepeatsArriveTwice)
{
	AEnemyTestEnemy* First = SpawnEnemy(FVector(0.f, 0.f, 0.f));
	AEnemyTestEnemy* Gone = SpawnEnemy(FVector(200.f, 0.f, 0.f));
	UEnemyTestRecorder* FirstHears = Listening(First);
	UEnemyTestRecorder* GoneHears = Listening(Gone);
	FEnemyMessage Message = About(nullptr);
	Message.Receivers = {First, Gone, nullptr};
	Messages->SendMessage(Message);
	Messages->SendMessage(Message);
	// Destroyed after both sends but before the step, so a receiver that was fine when queued has
	// to be dropped at delivery. The null entry in Receivers must be passed over in the same way.
	Gone->Destroy();
	Step();
	EXPECT_EQ(FirstHears->Messages.Num(), 2);
	EXPECT_EQ(GoneHears->Messages.Num(), 0);
}

TEST_F(FEnemyMessageTest, AMessageSentWhileDeliveringWaitsForTheNextFrame)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	UEnemyTestRecorder* Hears = Listening(Enemy);
	FEnemyMessage Message = About(nullptr);
	Message.Receivers = {Enemy};
	int32 Replies = 0;
	Hears->OnEachMessage = [&] {
		// Only the first delivery replies. Without the counter each reply would queue two more and
		// the queue would never run dry.
		if (Replies++ == 0)
		{
			Messages->SendMessage(Message);
			Messages->SendMessageWithinRadius(Message, Enemy->GetActorLocation(), 10.f);
		}
	};
	Messages->SendMessage(Message);
	Step();
	EXPECT_EQ(Hears->Messages.Num(), 1);
	// The first step delivers one message and leaves its two replies queued; the second delivers
	// those, 1 + 2 = 3.
	EXPECT_EQ(Messages->GetNumQueued(), 2);
	Step();
	EXPECT_EQ(Hears->Messages.Num(), 3);
}

TEST_F(FEnemyMessageTest, NewsAboutACharacterMakesItTheTargetOfAnEnemyWithoutAnother)
{
	APlayerCharacter* Player = PlaceHost(FVector(3000.f, 0.f, 0.f));
	AEnemyTestEnemy* Idle = SpawnEnemy(FVector(0.f, 0.f, 0.f));
	AEnemyTestEnemy* Busy = SpawnEnemy(FVector(0.f, 300.f, 0.f));
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(0.f, 600.f, 0.f));
	ForceTarget(*Busy->GetEnemyController(), Other);

	// The radius is measured to the enemies, at 0, 300 and 600 units; the player the news is about
	// stands outside it at 3000.
	Messages->SendMessageWithinRadius(About(Player), FVector::ZeroVector, 1000.f);
	Messages->SendMessageWithinRadius(About(Player, EEnemyMessageType::None), FVector::ZeroVector, 1000.f);
	Step();
	EXPECT_EQ(Idle->GetEnemyController()->GetEnemyPerceptionComponent()->GetForcedAggroTarget(), Player) << "the news forces aggro";
	EXPECT_EQ(Busy->GetEnemyController()->GetEnemyPerceptionComponent()->GetForcedAggroTarget(), Other) << "an enemy with another target keeps it";
	// Delivery only sets the forced target; the controller's own target follows in a later update,
	// hence the extra steps.
	Step(2);
	EXPECT_EQ(Idle->GetEnemyController()->GetTargetCharacter(false), Player) << "taken up by the next tracking pass";
	EXPECT_EQ(Idle->GetCurrentTarget(), Player);
	EXPECT_EQ(Busy->GetEnemyController()->GetTargetCharacter(false), Other);
}
