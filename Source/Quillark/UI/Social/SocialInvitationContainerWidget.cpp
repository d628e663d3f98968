/*
 * Creates one item widget per stored session invitation and hands the array to content for layout.
 * Construction and later rebuilds take the same path: UpdateInviationWidgets refills
 * InvitationWidgets from the session manager, then BuildInvitationList lets content arrange them,
 * so that order must hold. A decision made in content goes back to the same session manager.
 */
#include "UI/Social/SocialInvitationContainerWidget.h"

#include "Blueprint/UserWidget.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "HAL/PlatformTime.h"
#include "UI/Social/SocialInvitationItemWidget.h"

TFunction<double()> USocialInvitationContainerWidget::Clock = [] { return FPlatformTime::Seconds(); };

namespace
{
	// The result points into the session manager's own array, so use it at once and do not keep
	// it. Null means there is no manager, which the callers treat as no invitations.
	const TArray<FSocialSessionInviteRcd>* ReceivedInvitesOf(const UObject* Context)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(Context);
		return Social != nullptr && Social->SessionManager != nullptr ? &Social->SessionManager->GetReceivedInvites() : nullptr;
	}
}

void USocialInvitationContainerWidget::NativeConstruct()
{
	UpdateInviationWidgets();
	BuildInvitationList();
	Super::NativeConstruct();
}

// Kept as the game has it: the base's in-house tick does not run here (the container needs none).
void USocialInvitationContainerWidget::ZRNTick(float /*DeltaTime*/)
{
	const TArray<FSocialSessionInviteRcd>* Invites = ReceivedInvitesOf(this);
	const int32 Count = Invites != nullptr ? Invites->Num() : 0;
	// With two invitations stored and one item built 0.4 seconds ago this returns; from 1.0
	// seconds on it rebuilds.
	if (Count == InvitationWidgets.Num() || Clock() - LastBuildTime < MinRebuildSeconds)
	{
		return;
	}
	UpdateInviationWidgets();
	BuildInvitationList();
	SetContainerVisible();
}

void USocialInvitationContainerWidget::UpdateInviationWidgets()
{
	// The old items leave the list, not their parent: content decides where they go.
	InvitationWidgets.Reset();
	const TArray<FSocialSessionInviteRcd>* Invites = ReceivedInvitesOf(this);
	APlayerController* Owner = GetOwningPlayer();
	if (Invites != nullptr && Owner != nullptr && ItemClass != nullptr)
	{
		for (const FSocialSessionInviteRcd& Invite : *Invites)
		{
			USocialInvitationItemWidget* Item = CreateWidget<USocialInvitationItemWidget>(Owner, ItemClass.Get());
			if (Item == nullptr)
			{
				continue;
			}
			Item->SetInvitation(PlatformOfInvitation(Invite.AppId), Invite.SearchResult);
			Item->SetVisibility(ESlateVisibility::Visible);
			InvitationWidgets.Add(Item);
		}
	}
	// Stamped even when no item was made, so the spacing holds for empty rebuilds too.
	LastBuildTime = Clock();
}

EGamePlatform USocialInvitationContainerWidget::PlatformOfInvitation(const FString& AppId)
{
	return AppId.Equals(TEXT("Epic"), ESearchCase::IgnoreCase) ? EGamePlatform::Epic : EGamePlatform::Steam;
}

void USocialInvitationContainerWidget::OnAcceptDecided(EInviteDecideType Type, const FString& SessionIdStr)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	if (Social != nullptr && Social->SessionManager != nullptr)
	{
		Social->SessionManager->HandleInviteAcceptDecideResult(Type, SessionIdStr);
	}
}
