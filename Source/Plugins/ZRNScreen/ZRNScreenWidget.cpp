#include "ZRNScreenWidget.h"

#include "ZRNScreenManager.h"

FName UZRNScreenWidget::GetScreenName() const
{
	return ScreenName.IsNone() ? GetClass()->GetFName() : ScreenName;
}

void UZRNScreenWidget::SetPauseGame(bool bInPauseGame)
{
	if (bPauseGame == bInPauseGame)
	{
		return;
	}
	bPauseGame = bInPauseGame;
	ReapplyGameParameters();
}

bool UZRNScreenWidget::IsTopmostScreen() const
{
	const UZRNScreenManager* Manager = GetScreenManager();
	return Manager != nullptr && Manager->GetTopmostScreen().Get() == this;
}

void UZRNScreenWidget::PopScreenUntilName(FName Name, int32 Count)
{
	if (UZRNScreenManager* Manager = GetScreenManager())
	{
		// From a screen, no name stands for the screen itself and a count of 0 for no limit, so a
		// screen can close itself and whatever covers it.
		Manager->PopScreenUntilName(Name.IsNone() ? GetScreenName() : Name, Count == 0 ? -1 : Count);
	}
}

void UZRNScreenWidget::ReapplyGameParameters()
{
	UZRNScreenManager* Manager = GetScreenManager();
	if (Manager != nullptr && Manager->HasScreen(this))
	{
		Manager->ReapplyGameParameters();
	}
}

UZRNScreenManager* UZRNScreenWidget::GetScreenManager() const
{
	return UZRNScreenManager::TryGetInstance(this);
}
