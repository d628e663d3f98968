/*
 * Forwards tutorial requests to the enclosing panel and ends the tutorial on a room change
 * reported by the HUD hub.
 */
#include "UI/CorvainTutorialWidget.h"

#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Spawning/RoomOverseer.h"
#include "UI/CorvainTutorialPanel.h"
#include "ZRNScreenBlueprintLibrary.h"

UCorvainTutorialPanel* UCorvainTutorialWidget::GetPanel() const
{
	// Looked up on each call, not cached, so the answer follows the widget if it is moved to
	// another parent.
	return Cast<UCorvainTutorialPanel>(UZRNScreenBlueprintLibrary::GetZRNWidgetAncestorOfClass(const_cast<UCorvainTutorialWidget*>(this), UCorvainTutorialPanel::StaticClass()));
}

void UCorvainTutorialWidget::ShowTutorial()
{
	if (UCorvainTutorialPanel* Panel = GetPanel())
	{
		Panel->ShowTutorial();
	}
}

void UCorvainTutorialWidget::HideTutorial()
{
	if (UCorvainTutorialPanel* Panel = GetPanel())
	{
		Panel->HideTutorial();
	}
}

void UCorvainTutorialWidget::EndTutorial()
{
	if (UCorvainTutorialPanel* Panel = GetPanel())
	{
		Panel->EndTutorial();
	}
}

void UCorvainTutorialWidget::NativeConstruct()
{
	APlayerController* Player = GetOwningPlayer();
	if (bEndWhenRoomChanges && Player != nullptr)
	{
		TutorialRoomIndex = ARoomOverseer::GetActorRoomIndex(Player->GetPawn(), -1);
		const ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Player);
		if (UPlayerHUDInfo* Hub = Controller != nullptr ? Controller->GetHUDInfo() : nullptr)
		{
			// The unique add keeps a repeated construct from binding twice; the base class drops
			// the binding on removal or destruct.
			Hub->OnPlayerRoomChanged.AddUniqueDynamic(this, &UCorvainTutorialWidget::PlayerRoomChanged);
		}
	}
	Super::NativeConstruct();
}

void UCorvainTutorialWidget::PlayerRoomChanged(int32 RoomIndex, bool bRoomCleared)
{
	// Reports about the starting room are ignored: started in room 3, a report for 3 does nothing
	// and one for 4 ends the tutorial.
	if (RoomIndex != TutorialRoomIndex)
	{
		EndTutorial();
	}
}
