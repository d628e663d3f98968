#pragma once

#include "CoreMinimal.h"
#include "UI/SocialInviteWidget.h"
#include "DebugSocialInviteWidget.generated.h"

class UTextBlock;

// Content's logic of the friend-invite screen until content scripts exist: the list text names
// each friend with what the friend is doing, and the built page is logged ("Social: invite list
// <names>") for the host checks; a friend is invited from the console.
UCLASS(Blueprintable)
class QUILLARK_API UDebugSocialInviteWidget : public USocialInviteWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Social", meta = (BindWidgetOptional))
	UTextBlock* FriendList = nullptr;

	static void InstallContentLogic();

private:
	void ShowFriends(bool bLog);
};
