/*
 * Keeps a KLN sign-in screen current and links or unlinks the account on request. The tick counts
 * down two timers, one for the QR code's address and one for polling the account, and a pending
 * flag holds back each next request until the last has answered. Link and unlink run at once when
 * connected; otherwise ConnectThen starts a connection and OnPlatformConnected resumes the work.
 * LinkState follows the save game and decides which of the two applies.
 */
#include "UI/Social/KLNSignInWidget.h"

#include "CorvainSaveGame.h"
#include "Engine/Texture2D.h"
#include "Game/Social/SocialManager_PC.h"
#include "Quillark.h"
#include "ZRNHyperLinkRichTextBlockDecorator.h"

#include <cstring>

void UKLNSignInWidget::NativeConstruct()
{
	// Read before Super, whose construct step can already run Blueprint code that looks at the
	// state.
	LinkState = GetSavedLinkState(EKLNLinkState::UnLinked);
	Super::NativeConstruct();
	UpdateQRCode();
}

void UKLNSignInWidget::NativeDestruct()
{
	if (USocialManager_PC* Social = GetPCSocialManager())
	{
		Social->OnConnected.RemoveDynamic(this, &UKLNSignInWidget::OnPlatformConnected);
		Social->OnDisconnected.RemoveDynamic(this, &UKLNSignInWidget::OnPlatformDisConnected);
	}
	Super::NativeDestruct();
}

void UKLNSignInWidget::ZRNTick(float DeltaTime)
{
	Super::ZRNTick(DeltaTime);
	Tick_UpdateRegisterUrl(DeltaTime);
	Tick_UpdateRegisteredAccount(DeltaTime);
}

void UKLNSignInWidget::Tick_UpdateRegisterUrl(float DeltaTime)
{
	// The timer keeps falling below zero while a request is out; OnUpdateQRCode restarts it. With
	// no social manager it stays expired, so the next tick tries again.
	QRRefreshTimer -= DeltaTime;
	if (QRRefreshTimer <= 0.f && !bQRRequestPending)
	{
		UpdateQRCode();
	}
}

void UKLNSignInWidget::Tick_UpdateRegisteredAccount(float DeltaTime)
{
	AccountPollTimer -= DeltaTime;
	USocialManager_PC* Social = GetPCSocialManager();
	if (AccountPollTimer <= 0.f && !bAccountPollPending && Social != nullptr)
	{
		bAccountPollPending = true;
		Social->UpdateRegisteredKLNAccount(FSocialKLNAccountComplete::CreateUObject(this, &UKLNSignInWidget::OnUpdateRegisterKLNAccount));
	}
}

void UKLNSignInWidget::UpdateQRCode()
{
	USocialManager_PC* Social = GetPCSocialManager();
	if (Social != nullptr && !bQRRequestPending)
	{
		// Set before the call: if the answer came back inside it, setting the flag afterwards
		// would leave it on and stop further refreshes.
		bQRRequestPending = true;
		Social->RequestKLNRegisterUrl(FSocialKLNRegisterUrlComplete::CreateUObject(this, &UKLNSignInWidget::OnUpdateQRCode));
	}
}

void UKLNSignInWidget::OnUpdateQRCode(bool bWasSuccessful, FString Url)
{
	bQRRequestPending = false;
	// Restarted on failure too, so a failed request is tried again after the full interval and not
	// on the next tick.
	QRRefreshTimer = QRRefreshSeconds;
	// A failed request answers no address: the code on screen stays.
	if (!bWasSuccessful || Url.Equals(RegisterUrl, ESearchCase::IgnoreCase) || !IsUsableAddress(Url))
	{
		return;
	}
	RegisterUrl = Url;
	if (UpdateQRTexture2D())
	{
		UpdateLinkQRImage();
	}
}

bool UKLNSignInWidget::UpdateQRTexture2D()
{
	USocialManager_PC* Social = GetPCSocialManager();
	uint32 Side = 0;
	TArray<uint8> Pixels;
	// The side is checked against its limits before it is multiplied. Each pixel takes 4 bytes, so
	// a side of 33 needs exactly 33 * 33 * 4 = 4356 bytes, which is also what the copy below
	// writes into the texture's first mip.
	if (Social == nullptr || !Social->GetQRCodeARGB(RegisterUrl, Side, Pixels) || Side < MinQRSide || Side > MaxQRSide
		|| Pixels.Num() != static_cast<int32>(Side * Side * 4))
	{
		return false;
	}
	UTexture2D* Texture = UTexture2D::CreateTransient(static_cast<int32>(Side), static_cast<int32>(Side), PF_R8G8B8A8);
	if (Texture == nullptr)
	{
		return false;
	}
	FByteBulkData& Bulk = Texture->GetPlatformData()->Mips[0].BulkData;
	std::memcpy(Bulk.Lock(LOCK_READ_WRITE), Pixels.GetData(), static_cast<size_t>(Pixels.Num()));
	Bulk.Unlock();
	// The modules are read by a phone's camera: no tiling, no compression and no smoothing
	// between them, so each stays a sharp square.
	Texture->bNoTiling = true;
	Texture->CompressionSettings = 0;
	Texture->Filter = 0;
	Texture->UpdateResource();
	// Stored last, so any failure above leaves the previous texture in place.
	QRTexture2D = Texture;
	return true;
}

bool UKLNSignInWidget::IsKLNLinkEnabled() const
{
	const USocialManager_PC* Social = GetPCSocialManager();
	return Social != nullptr && Social->IsKLNLinkEnabled();
}

void UKLNSignInWidget::StartKLNLink()
{
	USocialManager_PC* Social = GetPCSocialManager();
	if (LinkState != EKLNLinkState::UnLinked || Social == nullptr)
	{
		return;
	}
	if (Social->IsConnectedToServers())
	{
		StartKLNRegister();
		return;
	}
	ConnectThen(*Social);
}

void UKLNSignInWidget::StartKLNUnlink()
{
	USocialManager_PC* Social = GetPCSocialManager();
	if (LinkState != EKLNLinkState::Linked || Social == nullptr)
	{
		return;
	}
	if (Social->IsConnectedToServers())
	{
		StartKLNDeregister();
		return;
	}
	ConnectThen(*Social);
}

void UKLNSignInWidget::ConnectThen(USocialManager_PC& Social)
{
	// Bound before connecting starts, so a quick answer is not missed. AddUniqueDynamic keeps
	// repeated presses from binding twice and running the handler twice.
	Social.OnConnected.AddUniqueDynamic(this, &UKLNSignInWidget::OnPlatformConnected);
	Social.OnDisconnected.AddUniqueDynamic(this, &UKLNSignInWidget::OnPlatformDisConnected);
	Social.BeginConnecting(false, false);
}

void UKLNSignInWidget::OnPlatformConnected()
{
	// Which action resumes depends on the link state at this moment, not on the button that was
	// pressed.
	if (LinkState == EKLNLinkState::Linked)
	{
		StartKLNDeregister();
	}
	else
	{
		StartKLNRegister();
	}
	if (USocialManager_PC* Social = GetPCSocialManager())
	{
		// Unbound after one use, or a later reconnection would register or deregister again
		// without a press.
		Social->OnConnected.RemoveDynamic(this, &UKLNSignInWidget::OnPlatformConnected);
	}
}

void UKLNSignInWidget::OnPlatformDisConnected()
{
}

void UKLNSignInWidget::StartKLNRegister()
{
	// A press while the address is being fetched opens the page once, when it arrives.
	if (bRegisterUrlPending)
	{
		return;
	}
	// The QR refresh fills the same address, so a press can usually open the page without another
	// request.
	if (!RegisterUrl.IsEmpty())
	{
		UZRNHyperLinkRichTextBlockDecorator::ClickLink(RegisterUrl);
		return;
	}
	if (USocialManager_PC* Social = GetPCSocialManager())
	{
		bRegisterUrlPending = true;
		Social->RequestKLNRegisterUrl(FSocialKLNRegisterUrlComplete::CreateUObject(this, &UKLNSignInWidget::LaunchURL));
	}
}

void UKLNSignInWidget::LaunchURL(bool bWasSuccessful, FString Url)
{
	bRegisterUrlPending = false;
	// A failed request launches nothing and keeps the address already known.
	if (!bWasSuccessful || !IsUsableAddress(Url))
	{
		return;
	}
	RegisterUrl = Url;
	UZRNHyperLinkRichTextBlockDecorator::ClickLink(RegisterUrl);
}

void UKLNSignInWidget::OnUpdateRegisterKLNAccount(bool bWasSuccessful)
{
	bAccountPollPending = false;
	AccountPollTimer = AccountPollSeconds;
	// The save game decides, not bWasSuccessful. Without a save the current state is its own
	// fallback, so nothing changes and the buttons are left alone.
	const EKLNLinkState Saved = GetSavedLinkState(LinkState);
	if (Saved != LinkState)
	{
		LinkState = Saved;
		UpdateLinkButtonState();
	}
}

void UKLNSignInWidget::StartKLNDeregister()
{
	USocialManager_PC* Social = GetPCSocialManager();
	if (bDeregisterPending || Social == nullptr)
	{
		return;
	}
	// Blocks a second request until DeregisterComplete clears it.
	bDeregisterPending = true;
	Social->DeRegisterKLNAccount(FSocialKLNDeregisterComplete::CreateUObject(this, &UKLNSignInWidget::DeregisterComplete));
}

void UKLNSignInWidget::DeregisterComplete(bool bWasSuccessful)
{
	LinkState = GetSavedLinkState(LinkState);
	UpdateLinkButtonState();
	bDeregisterPending = false;
}

USocialManager_PC* UKLNSignInWidget::GetPCSocialManager() const
{
	// The cast gives null when the manager is of another type, so callers have to test the result.
	return Cast<USocialManager_PC>(UCorvainSocialManager::Get(this));
}

EKLNLinkState UKLNSignInWidget::GetSavedLinkState(EKLNLinkState Fallback) const
{
	const UCorvainSaveGame* Save = UCorvainSaveGame::Get(this);
	return Save != nullptr ? Save->KLNLinkData.LinkState : Fallback;
}

bool UKLNSignInWidget::IsUsableAddress(const FString& Url)
{
	if (UZRNHyperLinkRichTextBlockDecorator::IsSafeAddress(Url))
	{
		return true;
	}
	// Logs the length only, which keeps the refused address itself out of the log.
	UE_LOG(LogQuillark, Warning, TEXT("KLN sign-in: address refused, not a plain https address (%d characters)"), Url.Len());
	return false;
}
