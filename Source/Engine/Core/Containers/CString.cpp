#include "Containers/UnrealString.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int32 FCString::Strlen(const TCHAR* S)
{
	return S ? int32(std::strlen(S)) : 0;
}

int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B)
{
	return std::strcmp(A, B);
}

int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		const uint8 CA = uint8(FChar::ToLower(*A));
		const uint8 CB = uint8(FChar::ToLower(*B));
		if (CA != CB || CA == 0)
		{
			return int32(CA) - int32(CB);
		}
	}
}

int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	return std::strncmp(A, B, Count);
}

int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		const uint8 CA = uint8(FChar::ToLower(*A));
		const uint8 CB = uint8(FChar::ToLower(*B));
		if (CA != CB || CA == 0)
		{
			return int32(CA) - int32(CB);
		}
	}
	return 0;
}

const TCHAR* FCString::Strstr(const TCHAR* Str, const TCHAR* Find)
{
	return std::strstr(Str, Find);
}

TCHAR* FCString::Strstr(TCHAR* Str, const TCHAR* Find)
{
	return std::strstr(Str, Find);
}

const TCHAR* FCString::Stristr(const TCHAR* Str, const TCHAR* Find)
{
	if (!Str || !Find)
	{
		return nullptr;
	}
	const SIZE_T FindLen = std::strlen(Find);
	for (const TCHAR* It = Str;; ++It)
	{
		if (Strnicmp(It, Find, FindLen) == 0)
		{
			return It;
		}
		if (!*It)
		{
			return nullptr;
		}
	}
}

const TCHAR* FCString::Strchr(const TCHAR* Str, TCHAR C)
{
	return std::strchr(Str, C);
}

const TCHAR* FCString::Strrchr(const TCHAR* Str, TCHAR C)
{
	return std::strrchr(Str, C);
}

TCHAR* FCString::Strncpy(TCHAR* Dest, const TCHAR* Src, int32 MaxLen)
{
	if (MaxLen <= 0)
	{
		return Dest;
	}
	const SIZE_T Count = std::min<SIZE_T>(std::strlen(Src), SIZE_T(MaxLen - 1));
	std::memmove(Dest, Src, Count);
	Dest[Count] = 0;
	return Dest;
}

TCHAR* FCString::Strcpy(TCHAR* Dest, SIZE_T DestCount, const TCHAR* Src)
{
	return Strncpy(Dest, Src, int32(std::min<SIZE_T>(DestCount, SIZE_T(MAX_int32))));
}

TCHAR* FCString::Strcat(TCHAR* Dest, SIZE_T DestCount, const TCHAR* Src)
{
	const SIZE_T Used = std::strlen(Dest);
	if (Used + 1 < DestCount)
	{
		Strncpy(Dest + Used, Src, int32(std::min<SIZE_T>(DestCount - Used, SIZE_T(MAX_int32))));
	}
	return Dest;
}

int32 FCString::Atoi(const TCHAR* S)
{
	return int32(std::strtol(S, nullptr, 10));
}

int64 FCString::Atoi64(const TCHAR* S)
{
	return std::strtoll(S, nullptr, 10);
}

float FCString::Atof(const TCHAR* S)
{
	return std::strtof(S, nullptr);
}

double FCString::Atod(const TCHAR* S)
{
	return std::strtod(S, nullptr);
}

int32 FCString::Strtoi(const TCHAR* Start, TCHAR** End, int32 Base)
{
	return int32(std::strtol(Start, End, Base));
}

int64 FCString::Strtoi64(const TCHAR* Start, TCHAR** End, int32 Base)
{
	return std::strtoll(Start, End, Base);
}

uint64 FCString::Strtoui64(const TCHAR* Start, TCHAR** End, int32 Base)
{
	return std::strtoull(Start, End, Base);
}

float FCString::Strtof(const TCHAR* Start, TCHAR** End)
{
	return std::strtof(Start, End);
}

double FCString::Strtod(const TCHAR* Start, TCHAR** End)
{
	return std::strtod(Start, End);
}

bool FCString::IsNumeric(const TCHAR* S)
{
	if (!S)
	{
		return false;
	}
	if (*S == '-' || *S == '+')
	{
		++S;
	}
	bool bHasDot = false;
	for (; *S; ++S)
	{
		if (*S == '.')
		{
			if (bHasDot)
			{
				return false;
			}
			bHasDot = true;
		}
		else if (!FChar::IsDigit(*S))
		{
			return false;
		}
	}
	return true;
}

bool FCString::ToBool(const TCHAR* S)
{
	if (!S)
	{
		return false;
	}
	if (Stricmp(S, "true") == 0 || Stricmp(S, "yes") == 0 || Stricmp(S, "on") == 0)
	{
		return true;
	}
	if (Stricmp(S, "false") == 0 || Stricmp(S, "no") == 0 || Stricmp(S, "off") == 0)
	{
		return false;
	}
	return Atoi(S) != 0;
}

bool FCString::IsPureAnsi(const TCHAR* S)
{
	for (; S && *S; ++S)
	{
		if (uint8(*S) >= 0x80)
		{
			return false;
		}
	}
	return true;
}

int32 FCString::Sprintf(TCHAR* Dest, SIZE_T DestCount, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const int32 Result = std::vsnprintf(Dest, DestCount, Fmt, Args);
	va_end(Args);
	return Result;
}

const TCHAR* FCString::Spc(int32 NumSpaces)
{
	static const TCHAR Spaces[] = "                                                                                                                                ";
	constexpr int32 Max = int32(sizeof(Spaces) - 1);
	return Spaces + Max - std::clamp(NumSpaces, 0, Max);
}

const TCHAR* FCString::Tab(int32 NumTabs)
{
	static const TCHAR Tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
	constexpr int32 Max = int32(sizeof(Tabs) - 1);
	return Tabs + Max - std::clamp(NumTabs, 0, Max);
}
