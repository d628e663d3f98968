/*
 * Collects the header lines and body chunks that the request's callbacks pass on; a false return
 * from either makes the request abort its transfer.
 */
#include "CurlHttpResponse.h"

#include "HttpHeaderUtils.h"

namespace
{
constexpr int64 MaxHeaderBytes = 256 * 1024;
}

FCurlHttpResponse::FCurlHttpResponse(const FString& InURL)
	: URL(InURL)
{
}

FString FCurlHttpResponse::GetURLParameter(const FString& ParameterName) const
{
	return HttpHeaderUtils::GetURLParameter(URL, ParameterName);
}

FString FCurlHttpResponse::GetHeader(const FString& HeaderName) const
{
	return HttpHeaderUtils::Find(Headers, HeaderName);
}

TArray<FString> FCurlHttpResponse::GetAllHeaders() const
{
	return HttpHeaderUtils::Format(Headers);
}

FString FCurlHttpResponse::GetContentAsString() const
{
	return FString(Content.Num(), reinterpret_cast<const TCHAR*>(Content.GetData()));
}

void FCurlHttpResponse::ReserveContent(int64 Count)
{
	if (Count > 0 && Count <= MAX_int32)
	{
		Content.Reserve(static_cast<int32>(Count));
	}
}

bool FCurlHttpResponse::AppendContent(const uint8* Data, int64 Count, int64 Limit)
{
	// Checked before copying: with 900 bytes held and a limit of 1000, a chunk of 101 is refused
	// whole and the 900 stay.
	if (Count < 0 || Content.Num() + Count > Limit)
	{
		return false;
	}
	Content.Append(Data, static_cast<int32>(Count));
	return true;
}

bool FCurlHttpResponse::AddHeaderLine(const FString& Line)
{
	HeaderBytes += Line.Len();
	if (HeaderBytes > MaxHeaderBytes)
	{
		return false;
	}
	// A new status line (after "100 Continue" or a redirect) starts a new header block.
	if (Line.StartsWith(TEXT("HTTP/"), ESearchCase::CaseSensitive))
	{
		// HeaderBytes is not reset, so all header blocks of one transfer share the limit.
		Headers.Reset();
		return true;
	}
	FString Name;
	FString Value;
	// Cut at the first colon, so "Age: a:b" gives "Age" and "a:b". A line without a colon is
	// skipped without failing.
	if (Line.Split(TEXT(":"), &Name, &Value))
	{
		Headers.Emplace(Name.TrimStartAndEnd(), Value.TrimStartAndEnd());
	}
	return true;
}
