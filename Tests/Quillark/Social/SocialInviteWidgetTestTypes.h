/*
 * Gives tests subclasses of two invite widgets whose using declarations make inherited members
 * public, so that a test can call them directly.
 */
#pragma once

#include "CoreMinimal.h"
#include "UI/Social/SocialInvitationContainerWidget.h"
#include "UI/Social/SocialInviteItemWidget.h"
#include "UI/SocialInviteWidget.h"
#include "SocialInviteWidgetTestTypes.generated.h"

// The invite screen and the invitation list with what content calls opened up.
UCLASS()
class USocialTestInviteWidget : public USocialInviteWidget
{
	GENERATED_BODY()

public:
	// Set in the constructor, so an instance has an item class before a test refreshes it.
	USocialTestInviteWidget() { ItemClass = USocialInviteItemWidget::StaticClass(); }
	using USocialInviteWidget::GetFriendDetail;
	using USocialInviteWidget::Refresh;
};

UCLASS()
class USocialTestInvitationContainer : public USocialInvitationContainerWidget
{
	GENERATED_BODY()

public:
	using USocialInvitationContainerWidget::OnAcceptDecided;
	using USocialInvitationContainerWidget::ItemClass;
};
