/*
 * Splits travel text into host, port, map, options and portal, and joins them again in ToString.
 * Options are kept one per key, because AddOption removes earlier entries with the same key.
 * Parsing overwrites only the parts the text names, so whatever the constructor took from the base
 * stays otherwise.
 */
#include "Engine/URL.h"

#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

int32 FURL::GetDefaultPort()
{
	int32 CommandLinePort = StandardPort;
	// A value outside 0..65535 is ignored in favour of StandardPort.
	if (FParse::Value(FCommandLine::Get(), TEXT("-port="), CommandLinePort) && CommandLinePort >= 0 && CommandLinePort <= 65535)
	{
		return CommandLinePort;
	}
	return StandardPort;
}

FURL::FURL(const TCHAR* Filename)
{
	if (Filename != nullptr)
	{
		Map = Filename;
	}
}

FURL::FURL(const FURL* Base, const TCHAR* TextURL, ETravelType Type)
{
	if (Base != nullptr)
	{
		Map = Base->Map;
		if (Type == TRAVEL_Relative)
		{
			Host = Base->Host;
			Port = Base->Port;
			Op = Base->Op;
		}
	}
	Parse(TextURL != nullptr ? FString(TextURL) : FString());
}

FString FURL::OptionKey(const FString& Option)
{
	const int32 Equals = Option.Find(TEXT("="));
	return Equals == INDEX_NONE ? Option : Option.Left(Equals);
}

void FURL::Parse(const FString& Text)
{
	TArray<FString> Parts;
	// Empty parts are kept so that part 0 is the address: "?listen" gives "" and "listen", and the
	// option is not taken for a map.
	Text.TrimStartAndEnd().ParseIntoArray(Parts, TEXT("?"), false);
	if (Parts.Num() == 0)
	{
		return;
	}
	for (int32 Index = 1; Index < Parts.Num(); ++Index)
	{
		if (!Parts[Index].IsEmpty())
		{
			AddOption(*Parts[Index]);
		}
	}

	FString Address = Parts[0];
	const int32 Hash = Address.Find(TEXT("#"));
	if (Hash != INDEX_NONE)
	{
		Portal = Address.RightChop(Hash + 1);
		Address = Address.Left(Hash);
	}
	if (Address.IsEmpty())
	{
		return;
	}

	// A map is a name or a package path; anything with a dot or a colon before the first slash
	// is a host.
	const int32 Slash = Address.Find(TEXT("/"));
	const FString HostPart = Slash == INDEX_NONE ? Address : Address.Left(Slash);
	const bool bHasHost = !HostPart.IsEmpty() && (HostPart.Contains(TEXT(".")) || HostPart.Contains(TEXT(":")));
	if (!bHasHost)
	{
		Map = Address;
		return;
	}

	Host = HostPart;
	const int32 Colon = HostPart.Find(TEXT(":"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (Colon != INDEX_NONE)
	{
		Host = HostPart.Left(Colon);
		const FString PortText = HostPart.RightChop(Colon + 1);
		const int32 ParsedPort = FCString::Atoi(*PortText);
		// IsNumeric catches text such as "77ab", which Atoi would read as 77. A bad port marks the
		// URL invalid but leaves Port as it was.
		if (!PortText.IsNumeric() || ParsedPort <= 0 || ParsedPort > 65535)
		{
			Valid = 0;
		}
		else
		{
			Port = ParsedPort;
		}
	}
	if (Slash != INDEX_NONE && Slash + 1 < Address.Len())
	{
		// The slash stays in the map: "myhost:7778/Game/Arena" gives host "myhost", port 7778 and
		// map "/Game/Arena".
		Map = Address.RightChop(Slash);
	}
}

bool FURL::HasOption(const TCHAR* Test) const
{
	const FString Wanted = OptionKey(FString(Test));
	for (const FString& Option : Op)
	{
		if (OptionKey(Option) == Wanted)
		{
			return true;
		}
	}
	return false;
}

const TCHAR* FURL::GetOption(const TCHAR* Match, const TCHAR* Default) const
{
	const FString Prefix(Match);
	for (const FString& Option : Op)
	{
		if (Option.StartsWith(Prefix))
		{
			// Points into the stored option, so it is valid only until the options change.
			return *Option + Prefix.Len();
		}
	}
	return Default;
}

void FURL::AddOption(const TCHAR* Str)
{
	const FString Option(Str);
	// A repeated key replaces the old value and moves to the end: "Game=A", "listen" plus "Game=B"
	// leaves "listen", "Game=B".
	RemoveOption(*OptionKey(Option));
	Op.Add(Option);
}

void FURL::RemoveOption(const TCHAR* Key)
{
	const FString Wanted(Key);
	// Runs backwards so that a removal does not shift entries still to be tested.
	for (int32 Index = Op.Num() - 1; Index >= 0; --Index)
	{
		if (OptionKey(Op[Index]) == Wanted)
		{
			Op.RemoveAt(Index);
		}
	}
}

FString FURL::GetMapShortName() const
{
	const int32 Slash = Map.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	FString Short = Slash == INDEX_NONE ? Map : Map.RightChop(Slash + 1);
	// Drops an object name after the package: "/Game/Maps/Arena.Arena" gives "Arena".
	const int32 Dot = Short.Find(TEXT("."));
	return Dot == INDEX_NONE ? Short : Short.Left(Dot);
}

FString FURL::ToString(bool FullyQualified) const
{
	FString Result;
	if (!Host.IsEmpty())
	{
		Result += Host;
		if (Port != GetDefaultPort() || FullyQualified)
		{
			Result += FString::Printf(TEXT(":%d"), Port);
		}
		Result += TEXT("/");
		// The separator is already written, so the map's own leading slash is dropped to avoid a
		// double one.
		Result += Map.StartsWith(TEXT("/")) ? Map.RightChop(1) : Map;
	}
	else
	{
		Result += Map;
	}
	for (const FString& Option : Op)
	{
		Result += TEXT("?");
		Result += Option;
	}
	if (!Portal.IsEmpty())
	{
		Result += TEXT("#");
		Result += Portal;
	}
	return Result;
}
