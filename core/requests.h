#pragma once

// Numbers of the server requests the core routines send, each named as the
// request is named in the register's documentation. A number is declared
// here once; other folders include this header for the requests they share.
namespace core {

// Connection, login and rights.
constexpr int VeljaGagnagrunn = 109;
constexpr int SkraInnNotanda = 111;
constexpr int SaekjaRettindiNotanda = 113;
constexpr int AthugaRettindiNotanda = 114;
constexpr int SaekjaNafnNotanda = 291;
constexpr int SaekjaTengingarupplysingar = 708;
constexpr int SaekjaPort = 777;
constexpr int SaekjaNotendahop = 861;

// Transactions and long texts.
constexpr int HefjaVinnslu = 501;
constexpr int StadfestaVinnslu = 502;
constexpr int HaettaVidVinnslu = 503;
constexpr int SkrifaLangtTexta = 787;
constexpr int HefjaVinnsluMatsgrunns = 803;
constexpr int StadfestaVinnsluMatsgrunns = 804;

// Code tables, lists and settings.
constexpr int LesaByggdir = 167;
constexpr int LesaNotkunarkoda = 170;
constexpr int LesaNotkunartexta = 171;
constexpr int LesaKodatoflu = 315;
constexpr int LesaIst120 = 472;
constexpr int LesaStillingu = 458;
constexpr int SaekjaByggingarstigsTengsl = 621;
constexpr int SaekjaSveitarfelogNotanda = 686;
constexpr int LesaVillulogg = 738;
constexpr int LesaStadvisa = 852;
constexpr int LesaNotkunarflokk = 906;

// Small record requests shared by several subsystems.
constexpr int FinnaNafnKennitolu = 153;
constexpr int SaekjaSveitarfelagsheiti = 200;
constexpr int UthlutaTilvisun = 214;
constexpr int SkraStoduNotkunareiningar = 268;
constexpr int AthugaStoduFasteignar = 288;
constexpr int SkraGjaldtokuakvordun = 389;
constexpr int SaekjaGjaldtokuakvordun = 390;
constexpr int FaRadnumer = 412;
constexpr int SkraMatsstigsbeidni = 425;
constexpr int SkraLandeigandaLinu = 647;
constexpr int SkraFasteign = 541;
constexpr int FaKodaTveggjaStafa = 593;
constexpr int FaKodaEinsStafs = 594;
constexpr int AthugaLandeignarmerki = 658;
constexpr int SaekjaHeitiNumers = 684;
constexpr int SaekjaLandeignarhaus = 706;
constexpr int KannaOpnunStadfestinga = 841;
constexpr int LesaGerdLandeignar = 879;
constexpr int TakaMatseininguAfFasteign = 883;

} // namespace core
