// A host's pickup labelled on the client: the client's own focus shows its label with the details
// and the prompt the host's label shows its own player; the host's label hears no client focus.
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/Player/CorvainPlayerController.h"
#include "PickupNetPairTest.h"
#include "PickupTestTypes.h"
#include "UI/AnimatedLabelContainerWidget.h"
#include "UI/HUDLabel.h"

#include <gtest/gtest.h>

using FPickupLabelCoopTest = FPickupNetPairTest;

TEST_F(FPickupLabelCoopTest, TheClientsLabelOfAHostPickupShowsThePickupsDetailsAndPrompt)
{
	APickupTestGem* Pickup = ServerWorld->SpawnActor<APickupTestGem>(ClientPawn()->GetActorLocation() + FVector(200.f, 0.f, 0.f), FRotator::ZeroRotator);
	APickupTestGem* OnClient = ReplicateToClient<APickupTestGem>(Pickup);
	ASSERT_NE(OnClient, nullptr);
	// Each peer's copy has a label of its own, so both are given the test's widget classes, and
	// before the first focus, so that the content widget is of the type the casts below expect.
	for (APickupTestGem* Copy : {Pickup, OnClient})
	{
		Copy->Label->SetAnimatedContainerWidgetClass(UAnimatedLabelContainerWidget::StaticClass());
		Copy->Label->SetLabelWidgetClass(UPickupTestLabelContent::StaticClass());
	}
	UInteractableSphereComponent* Detector = OnClient->FindComponentByClass<UInteractableSphereComponent>();
	ASSERT_NE(Detector, nullptr);
	// Broadcasting the detector's event stands in for the player's real focus, so the test depends
	// on neither aim nor distance.
	Detector->OnGainFocus.Broadcast(Cast<ACorvainPlayerController>(ClientPC()));
	ASSERT_TRUE(OnClient->Label->IsLabelEnabled());
	const UPickupTestLabelContent* Content = Cast<UPickupTestLabelContent>(OnClient->Label->GetContentWidget());
	ASSERT_NE(Content, nullptr);
	EXPECT_EQ(Content->GetPlayerCharacter(), ClientPC()->GetPawn()) << "for the client's own player";
	// This has to be checked before the host's own focus below, after which the label may be
	// enabled for the host's own player.
	EXPECT_FALSE(Pickup->Label->IsLabelEnabled()) << "the host's copy hears no client focus";

	Pickup->FindComponentByClass<UInteractableSphereComponent>()->OnGainFocus.Broadcast(Cast<ACorvainPlayerController>(HostPC()));
	const UPickupTestLabelContent* OnHost = Cast<UPickupTestLabelContent>(Pickup->Label->GetContentWidget());
	ASSERT_NE(OnHost, nullptr);
	EXPECT_EQ(Content->Details.Title.ToString(), Pickup->GetDisplayName().ToString()) << "the pickup's own details";
	// Two empty prompts would pass the comparison further down, so the client's is first shown to
	// have text.
	EXPECT_FALSE(Content->Details.Prompt.IsEmpty());
	EXPECT_EQ(Content->Details.Title.ToString(), OnHost->Details.Title.ToString());
	EXPECT_EQ(Content->Details.Prompt.ToString(), OnHost->Details.Prompt.ToString()) << "the pickup's prompt on both";
	EXPECT_EQ(Content->Details.bCanInteract, OnHost->Details.bCanInteract);
}
