/*
 * Installs an override of BuildInvitationList that counts the invitation widgets afresh on each
 * run; the count goes to the text block if one is bound, and to the log either way.
 */
#include "Game/Debug/DebugSocialInvitationContainer.h"

#include "Components/TextBlock.h"
#include "Quillark.h"

void UDebugSocialInvitationContainer::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("BuildInvitationList"), [](UObject* Self, void*) { static_cast<UDebugSocialInvitationContainer*>(Self)->ShowInvitations(); });
}

void UDebugSocialInvitationContainer::ShowInvitations()
{
	const int32 Count = GetInvitationWidgets().Num();
	if (IsValid(InvitationCount))
	{
		InvitationCount->SetText(FText::FromString(FString::Printf(TEXT("Invitations: %d"), Count)));
	}
	UE_LOG(LogQuillark, Display, TEXT("Social: invitation list %d"), Count);
}
