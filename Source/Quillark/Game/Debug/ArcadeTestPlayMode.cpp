#include "Game/Debug/ArcadeTestPlayMode.h"

#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Debug/ArcadeReporter.h"
#include "UObject/UObjectGlobals.h"

void UArcadeTestPlayMode::BeginPlayMode()
{
	// One reporter a manager: the play modes of later activations report through it, so each
	// line is logged once.
	UCorvainArcadeManager* Manager = GetOwningManager();
	if (Reporter == nullptr && Manager != nullptr)
	{
		Reporter = UArcadeReporter::FindOrCreate(*Manager);
		Reporter->Watch(this);
	}
	Super::BeginPlayMode();
}

void UArcadeTestPlayMode::EndPlayMode()
{
	if (!IsPlayModeEnded())
	{
		CalculateScore(true);
		SubmitScore();
	}
	Super::EndPlayMode();
}
