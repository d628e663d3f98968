#pragma once

#include "CoreMinimal.h"
#include "UI/Social/SocialInvitationContainerWidget.h"
#include "DebugSocialInvitationContainer.generated.h"

class UTextBlock;

// Content's logic of the received-invitations list until content scripts exist: the list text
// counts the invitations and each rebuild is logged ("Social: invitation list <n>").
UCLASS(Blueprintable)
class QUILLARK_API UDebugSocialInvitationContainer : public USocialInvitationContainerWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Social", meta = (BindWidgetOptional))
	UTextBlock* InvitationCount = nullptr;

	static void InstallContentLogic();

private:
	void ShowInvitations();
};
