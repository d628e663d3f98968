/*
 * Converts between dotted-quad text and the stored number. Parsing works on local copies and
 * commits at the end, so rejected text changes neither address nor port.
 */
#include "Private/InternetAddrPosix.h"

namespace
{
// Reads a decimal number of at most MaxValue from Text; false on anything else.
bool ParseNumber(const TCHAR*& Text, uint32 MaxValue, uint32& OutValue)
{
	if (*Text < TEXT('0') || *Text > TEXT('9'))
	{
		return false;
	}
	uint32 Value = 0;
	int32 Digits = 0;
	for (; *Text >= TEXT('0') && *Text <= TEXT('9'); ++Text)
	{
		Value = Value * 10 + static_cast<uint32>(*Text - TEXT('0'));
		// Five digits cap the value at 99999, so it cannot overflow. Leading zeros count as
		// digits: 00080 passes, 000080 does not.
		if (++Digits > 5 || Value > MaxValue)
		{
			return false;
		}
	}
	OutValue = Value;
	return true;
}
}

void FInternetAddrPosix::SetIp(const TCHAR* InAddr, bool& bIsValid)
{
	bIsValid = false;
	if (!InAddr)
	{
		return;
	}
	const TCHAR* Cursor = InAddr;
	uint32 Parsed = 0;
	for (int32 Octet = 0; Octet < 4; ++Octet)
	{
		uint32 Value = 0;
		if ((Octet > 0 && *Cursor++ != TEXT('.')) || !ParseNumber(Cursor, 255, Value))
		{
			return;
		}
		Parsed = (Parsed << 8) | Value;
	}
	// Starts from the current port, which text without a port part therefore keeps.
	uint32 ParsedPort = Port;
	if (*Cursor == TEXT(':'))
	{
		++Cursor;
		if (!ParseNumber(Cursor, 65535, ParsedPort))
		{
			return;
		}
	}
	if (*Cursor != TEXT('\0'))
	{
		return;
	}
	Addr = Parsed;
	Port = static_cast<uint16>(ParsedPort);
	bIsValid = true;
}

FString FInternetAddrPosix::ToString(bool bAppendPort) const
{
	FString Text = FString::Printf(TEXT("%u.%u.%u.%u"), (Addr >> 24) & 0xff, (Addr >> 16) & 0xff, (Addr >> 8) & 0xff, Addr & 0xff);
	if (bAppendPort)
	{
		Text += FString::Printf(TEXT(":%u"), Port);
	}
	return Text;
}
