#include "UI/SocialInviteWidget.h"

#include "ZRNScreenManager.h"

void USocialInviteWidget::CloseWidget(bool bSelected)
{
	if (UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(this))
	{
		Screens->PopScreen(this);
	}
	OnClosed.ExecuteIfBound(bSelected, 0);
}
