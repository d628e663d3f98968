#pragma once

#include "ControllerWorldTest.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/CorvainHUD.h"
#include "World/HUDWidgetTestLayout.h"

// A world with the game's HUD and its game HUD widget (laid out as content lays it out) on a
// viewport, the save game, and the local player's character possessed at the origin.
class FHUDWorldTest : public FControllerWorldTest
{
protected:
	virtual UClass* GameModeClass() const override { return APlayerStateControllerTestGameMode::StaticClass(); }

	virtual void SetUp() override
	{
		StartWorld(true);
		Viewport = NewObject<UGameViewportClient>(GEngine);
		GEngine->GameViewport = Viewport;
		Controller->ClientSetHUD(ACorvainHUD::StaticClass());
		HUD = Controller->GetHUD<ACorvainHUD>();
		HUD->HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(Controller);
		HUD->HUDWidget->AddToViewport(0);
		Player = World->SpawnActor<APlayerCharacter>();
		Controller->Possess(Player);
	}

	virtual void TearDown() override
	{
		Viewport->RemoveAllViewportWidgets();
		GEngine->GameViewport = nullptr;
		FControllerWorldTest::TearDown();
	}

	UGameViewportClient* Viewport = nullptr;
	ACorvainHUD* HUD = nullptr;
	APlayerCharacter* Player = nullptr;
};
