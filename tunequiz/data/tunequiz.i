     PLATTERAMA I: POP AND ROCK

Here are questions on the pop and
rock music of the fifties to the
nineties: the singers, the bands,
their records and their songs.

Every question has five choices.
Press the number of the one you
think is right. A wrong try costs
25 of the 100 points a question is
worth, so think before you press!

The tune you hear is an old song
from the days of the banjo and the
riverboat. Hum along if you know
it, then press a key to begin.

END
Platterama I
Pop and rock music
Which one is right?
END
The right answer
to the question

END
Which Beatle played the drums?
Ringo Starr
Which Beatle was lead guitarist?
George Harrison
Which Beatle sang 'Yesterday'?
Paul McCartney
Who made the 1971 album 'Imagine'?
John Lennon
The Beatles came from which city?
Liverpool
Which band made 'Abbey Road'?
The Beatles
Who made the album 'Pet Sounds'?
The Beach Boys
Band of 'The Dark Side of the Moon'?
Pink Floyd
Who made the 1982 album 'Thriller'?
Michael Jackson
Mick Jagger sings with which band?
The Rolling Stones
Freddie Mercury sang in which band?
Queen
Who made the 1977 album 'Rumours'?
Fleetwood Mac
Elvis Presley's Memphis mansion?
Graceland
Who wrote and sang 'Purple Haze'?
Jimi Hendrix
Who made the album 'Nevermind'?
Nirvana
Who wrote 'Like a Rolling Stone'?
Bob Dylan
Who won Eurovision with 'Waterloo'?
ABBA
Which country is ABBA from?
Sweden
Who had a 1967 hit with 'Respect'?
Aretha Franklin
Which band sang 'Hotel California'?
Eagles
Who recorded 'Stairway to Heaven'?
Led Zeppelin
Bono is the singer of which band?
U2
Sting sang and played bass in?
The Police
Who sang 'Johnny B. Goode' in 1958?
Chuck Berry
Which singer was the Material Girl?
Madonna
Whose 1984 album was 'Purple Rain'?
Prince
Who made 'Born in the U.S.A.'?
Bruce Springsteen
Who sang 'Rocket Man' in 1972?
Elton John
Ziggy Stardust was whose alter ego?
David Bowie
Bob Marley's style of music?
Reggae
Bob Marley came from which island?
Jamaica
Strings on a standard guitar?
Six
Buddy Holly's backing band?
The Crickets
Motown Records began in which city?
Detroit
Who founded Motown Records?
Berry Gordy
Who sang lead in the Supremes?
Diana Ross
Who recorded 'My Girl' in 1964?
The Temptations
Paul Simon's partner in a duo?
Art Garfunkel
Pete Townshend played guitar in?
The Who
The Who's 1969 rock opera?
Tommy
Pink Floyd's 1979 double album?
The Wall
'Layla' was by Derek and the ...?
Dominos
Guitarist nicknamed 'Slowhand'?
Eric Clapton
Ozzy Osbourne's band of the 1970s?
Black Sabbath
Angus Young plays guitar in?
AC/DC
AC/DC was formed in which country?
Australia
Who had a 1996 hit with 'Wannabe'?
Spice Girls
Liam and Noel Gallagher's band?
Oasis
Sgt. Pepper's ... Club Band?
Lonely Hearts
The Beatles' first film (1964)?
A Hard Day's Night
The Beatles' record producer?
George Martin
In which year was Woodstock held?
1969
Woodstock took place in which state?
New York
In which town was Elvis born?
Tupelo
Johnny Cash: 'A Boy Named ...'?
Sue
Who sang 'I Walk the Line' (1956)?
Johnny Cash
Who wrote and sang 'Jolene'?
Dolly Parton
Janis Joplin was born in what state?
Texas
Ray Charles's main instrument?
Piano
Stevie Wonder's 1976 double album?
Songs in the Key of Life
B.B. King's guitar was called?
Lucille
Who sang 'Heartbreak Hotel' in 1956?
Elvis Presley
Ike Turner's partner in a duo?
Tina Turner
Debbie Harry is the singer of?
Blondie
Who made 'Sweet Child o' Mine'?
Guns N' Roses
Who made 'Smoke on the Water'?
Deep Purple
Elton John's songwriting partner?
Bernie Taupin
Roy Orbison: 'Oh, Pretty ...'?
Woman
The Beach Boys' home state?
California
Paul McCartney's band after 1970?
Wings
'Video Killed the Radio Star' band?
The Buggles
The Bee Gees brothers' surname?
Gibb
Queen's guitarist?
Brian May
Rolling Stones guitarist Keith ...?
Richards
Bill Haley and His ...?
Comets
Little Richard's hit 'Tutti ...'?
Frutti
Jerry Lee Lewis: Great Balls of ...?
Fire
Carl Perkins: 'Blue Suede ...'?
Shoes
Grateful Dead guitarist Jerry ...?
Garcia
Who was the singer of the Doors?
Jim Morrison
Musical with the song 'Aquarius'?
Hair
Who wrote the music of 'Evita'?
Andrew Lloyd Webber
Band of 'Don't Stop Believin''?
Journey
Speed of an LP record in rpm?
33 1/3
In which year did MTV begin?
1981
Freddie Mercury's island of birth?
Zanzibar
Who had a 1961 hit with 'Crazy'?
Patsy Cline
Mark Knopfler led which band?
Dire Straits
Who made 'Tubular Bells' in 1973?
Mike Oldfield
Phil Collins sang and drummed in?
Genesis
Singer of the Sex Pistols?
Johnny Rotten
The Clash album 'London ...'?
Calling
Who made 'Losing My Religion'?
R.E.M.
Marvin Gaye's 1971 album?
What's Going On
Otis Redding: 'The Dock of the ...'?
Bay
James Brown: the Godfather of ...?
Soul
END
END
1,1
121,32,108,32,96,64,81,64,81,96,72,32,81,64,96,64
121,96,108,32,96,64,96,64,108,64,121,64,108,192,121,32
108,32,96,64,81,64,81,96,72,32,81,64,96,64,121,96
108,32,96,64,96,64,108,64,108,64,121,192,91,128,91,64
72,128,72,64,81,64,81,64,96,64,121,64,108,192,121,32
108,32,96,64,81,64,81,96,72,32,81,64,96,64,121,96
108,32,96,64,96,64,108,64,108,64,121,256
0,0
