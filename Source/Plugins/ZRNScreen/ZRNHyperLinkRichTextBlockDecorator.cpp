/*
 * Creates the decorator that draws url runs as links and handles their clicks. ClickLink hands an
 * address to the platform only after IsSafeAddress has accepted its scheme, length, characters and
 * host.
 */
#include "ZRNHyperLinkRichTextBlockDecorator.h"

#include "HAL/PlatformProcess.h"
#include "ZRNHyperLinkTextDecorator.h"

#include <type_traits>

DEFINE_LOG_CATEGORY_STATIC(LogZRNHyperLink, Log, All);

TSharedPtr<FRichTextDecorator> UZRNHyperLinkRichTextBlockDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FZRNHyperLinkTextDecorator>(InOwner, ButtonStyle);
}

bool UZRNHyperLinkRichTextBlockDecorator::IsSafeAddress(const FString& Url)
{
	static const FString Scheme = TEXT("https://");
	if (!Url.StartsWith(Scheme, ESearchCase::IgnoreCase) || FTCHARToUTF8(*Url).Length() > MaxAddressBytes)
	{
		return false;
	}
	for (const TCHAR C : Url)
	{
		// Converting through the unsigned type of the same width avoids sign extension where TCHAR
		// is signed.
		const uint32 Code = static_cast<uint32>(static_cast<std::make_unsigned_t<TCHAR>>(C));
		if (Code <= 0x20 || Code == 0x7f)
		{
			return false;
		}
	}
	int32 AuthorityEnd = Url.Len();
	for (int32 Index = Scheme.Len(); Index < Url.Len(); ++Index)
	{
		// The authority ends at the first of these marks, so an @ in a path or query does not
		// count as a user part. Browsers read a backslash in such an address as a slash.
		if (Url[Index] == TEXT('/') || Url[Index] == TEXT('?') || Url[Index] == TEXT('#') || Url[Index] == TEXT('\\'))
		{
			AuthorityEnd = Index;
			break;
		}
	}
	const FString Authority = Url.Mid(Scheme.Len(), AuthorityEnd - Scheme.Len());
	// A user part ("https://trusted@elsewhere") shows one host and opens another.
	const bool bHasUser = Authority.Contains(TEXT("@"));
	// The port is cut off, so an authority of just ":443" leaves an empty host and is refused. A
	// bracketed IPv6 host has colons of its own and is kept whole.
	const FString Host = Authority.StartsWith(TEXT("[")) ? Authority : Authority.Left(Authority.Find(TEXT(":")) == INDEX_NONE ? Authority.Len() : Authority.Find(TEXT(":")));
	return !bHasUser && !Host.IsEmpty();
}

void UZRNHyperLinkRichTextBlockDecorator::ClickLink(const FString& Url)
{
	if (!IsSafeAddress(Url))
	{
		UE_LOG(LogZRNHyperLink, Warning, TEXT("Link refused: not a plain https address (%d characters)"), Url.Len());
		return;
	}
	if (FPlatformProcess::CanLaunchURL(*Url))
	{
		FPlatformProcess::LaunchURL(*Url, nullptr, nullptr);
	}
}
